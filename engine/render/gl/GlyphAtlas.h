#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hr {

/// Where glyphs go in the UI's 8-bit coverage texture, packed on shelves as they are first drawn.
/// Only the glyphs baked since the last upload are held here (the texture keeps the rest), so the
/// atlas costs no memory of its own beyond them. It only grows until it is full; the owner then
/// clears it and bakes again what it still needs.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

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

    /// Empties the atlas (every position handed out before is void, the texture must be cleared).
    void clear();
    /// Bumped by clear(), so holders of positions know to drop them.
    std::uint32_t generation() const { return generation_; }

    /// The glyphs baked since the last uploaded(), each with the empty border that keeps filtering
    /// from bleeding between neighbours.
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

    static constexpr int kPadding = 1;
    static constexpr std::size_t kKeptStaging = 64 * 1024;

    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::vector<Upload> pending_;
    std::vector<std::uint8_t> staged_;
    std::uint32_t generation_ = 0;
};

} // namespace hr
