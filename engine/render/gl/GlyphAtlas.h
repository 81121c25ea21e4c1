#pragma once
#include <cstdint>
#include <vector>

namespace hr {

/// An 8-bit coverage image that glyphs are baked into as they are first drawn, packed on shelves.
/// It only grows until it is full; the owner then clears it and bakes again what it still needs.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    GlyphAtlas();

    /// Finds room for a width × height bitmap and gives its top-left corner; false when full.
    bool allocate(int width, int height, int& x, int& y);
    std::uint8_t* at(int x, int y) { return &pixels_[static_cast<std::size_t>(y * kSize + x)]; }
    const std::uint8_t* data() const { return pixels_.data(); }
    static constexpr int stride() { return kSize; }

    /// Empties the atlas (every position handed out before is void).
    void clear();
    /// The band of rows changed since the last call, as [first, last); false when none changed.
    bool takeChangedRows(int& first, int& last);
    /// Bumped by clear(), so holders of positions know to drop them.
    std::uint32_t generation() const { return generation_; }

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    static constexpr int kPadding = 1; // keeps filtering from bleeding between neighbours

    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    int changedFirst_ = kSize;
    int changedLast_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace hr
