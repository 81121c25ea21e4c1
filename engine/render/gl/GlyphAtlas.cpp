#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>

namespace hr {

GlyphAtlas::GlyphAtlas() {
    shelves_.reserve(64);
    pending_.reserve(256);
}

bool GlyphAtlas::allocate(int width, int height, Placement& placed) {
    const int w = width + kPadding;
    const int h = height + kPadding;
    if (w > kSize || h > kSize) return false;
    // The lowest shelf it fits without wasting more than a third of the shelf's height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = shelf.height >= h && shelf.height * 2 <= h * 3 && shelf.usedWidth + w <= kSize;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        // Shelf heights in steps of 8 rows, so glyphs of nearly the same height share one.
        const int shelfHeight = std::min((h + 7) / 8 * 8, kSize - nextShelfY_);
        if (shelfHeight < h) return false;
        shelves_.push_back({nextShelfY_, shelfHeight, 0});
        nextShelfY_ += shelfHeight;
        best = &shelves_.back();
    }
    placed.x = best->usedWidth;
    placed.y = best->y;
    best->usedWidth += w;
    // The border is written with the glyph: the texture under it may hold a glyph of before a clear.
    const Upload upload{placed.x, placed.y, w, h, staged_.size()};
    staged_.resize(upload.offset + static_cast<std::size_t>(upload.width) * static_cast<std::size_t>(upload.height), 0);
    pending_.push_back(upload);
    placed.pixels = staged_.data() + upload.offset;
    placed.stride = upload.width;
    return true;
}

void GlyphAtlas::clear() {
    shelves_.clear();
    nextShelfY_ = 0;
    uploaded();
    ++generation_;
}

void GlyphAtlas::uploaded() {
    pending_.clear();
    // A burst of new glyphs (the first screens) is not worth holding on to.
    if (staged_.capacity() > kKeptStaging) staged_ = {};
    staged_.clear();
}

} // namespace hr
