#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>

namespace hr {

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) { shelves_.reserve(64); }

bool GlyphAtlas::allocate(int width, int height, int& x, int& y) {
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
    x = best->usedWidth;
    y = best->y;
    best->usedWidth += w;
    changedFirst_ = std::min(changedFirst_, y);
    changedLast_ = std::max(changedLast_, y + h);
    return true;
}

void GlyphAtlas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelves_.clear();
    nextShelfY_ = 0;
    changedFirst_ = 0;
    changedLast_ = kSize;
    ++generation_;
}

bool GlyphAtlas::takeChangedRows(int& first, int& last) {
    if (changedFirst_ >= changedLast_) return false;
    first = changedFirst_;
    last = std::min(changedLast_, kSize);
    changedFirst_ = kSize;
    changedLast_ = 0;
    return true;
}

} // namespace hr
