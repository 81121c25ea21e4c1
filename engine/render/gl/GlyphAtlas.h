#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hr {

/// Where glyphs go in the UI's 8-bit coverage texture, packed on shelves as they are first drawn.
/// Only the glyphs baked since the last upload are held here (the texture keeps the rest), each
/// with an empty border that is written with it, so neither the atlas nor the texture is ever
/// written whole. It only fills until it is full; the owner then clears it, which doubles a small
/// one, and bakes again what it still needs.
class GlyphAtlas {
public:
    /// Most windows' text fits the first size; a large window's may need the largest.
    static constexpr int kFirstSize = 1024;
    static constexpr int kLargestSize = 2048;

    /// A rectangle of the texture to write, its rows `width` bytes apart from `offset` in staged().
    struct Upload {
        int x, y, width, height;
        std::size_t offset;
    };
    /// Room for one glyph's bitmap: its top-left corner in the atlas and the rows to write it into.
    struct Placement {
        int x = 0, y = 0;
        std::uint8_t* pixels = nullptr;
        int stride = 0;
    };

    GlyphAtlas();

    /// Finds room for a width × height bitmap; false when full. The rows given start at zero and
    /// are valid until the next allocate, clear or uploaded.
    bool allocate(int width, int height, Placement& placed);

    /// Width and height in texels.
    int size() const { return size_; }
    /// Empties the atlas (every position handed out before is void) and, when it was full and
    /// below the largest size, doubles it.
    void clear();

    /// The glyphs baked since the last uploaded(), each with its border.
    const std::vector<Upload>& pending() const { return pending_; }
    const std::uint8_t* staged() const { return staged_.data(); }
    /// The pending glyphs are on the texture now.
    void uploaded();

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };

    bool noRoom();

    static constexpr int kPadding = 1;
    static constexpr std::size_t kKeptStaging = 64 * 1024;

    int size_ = kFirstSize;
    bool full_ = false; // a glyph found no room since the last clear
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::vector<Upload> pending_;
    std::vector<std::uint8_t> staged_;
};

} // namespace hr
