#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>

namespace hr {

GlyphAtlas::GlyphAtlas() {
    shelves_.reserve(64);
    pending_.reserve(256);
}

bool GlyphAtlas::allocate(int width, int height, Placement& placed) {
    // A border on every side, written with the glyph: whatever lay there before (a glyph of before
    // a clear, or the texture's first contents) cannot bleed into it when it is filtered.
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    if (w > size_ || h > size_) return noRoom();
    // The lowest shelf it fits without wasting more than a third of the shelf's height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = shelf.height >= h && shelf.height * 2 <= h * 3 && shelf.usedWidth + w <= size_;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        // Shelf heights in steps of 8 rows, so glyphs of nearly the same height share one.
        const int shelfHeight = std::min((h + 7) / 8 * 8, size_ - nextShelfY_);
        if (shelfHeight < h) return noRoom();
        shelves_.push_back({nextShelfY_, shelfHeight, 0});
        nextShelfY_ += shelfHeight;
        best = &shelves_.back();
    }
    const Upload upload{best->usedWidth, best->y, w, h, staged_.size()};
    best->usedWidth += w;
    staged_.resize(upload.offset + static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    pending_.push_back(upload);
    placed.x = upload.x + kPadding;
    placed.y = upload.y + kPadding;
    placed.stride = w;
    placed.pixels = staged_.data() + upload.offset + static_cast<std::size_t>(kPadding * w + kPadding);
    return true;
}

bool GlyphAtlas::noRoom() {
    full_ = true;
    return false;
}

void GlyphAtlas::clear() {
    if (full_) size_ = std::min(size_ * 2, kLargestSize);
    full_ = false;
    shelves_.clear();
    nextShelfY_ = 0;
    uploaded();
}

void GlyphAtlas::uploaded() {
    pending_.clear();
    // A burst of new glyphs (the first screens) is not worth holding on to.
    if (staged_.capacity() > kKeptStaging) staged_ = {};
    staged_.clear();
}

} // namespace hr
