#pragma once
#include <cstdint>
#include <algorithm>
#include <set>
#include <vector>

namespace hr {

/// A frame read back from the renderer (rows bottom to top, as screen pixels are counted).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        int r, g, b;
        int brightest() const { return std::max(r, std::max(g, b)); }
    };

    Pixel at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    /// Pixels in [x0, x1) × [y0, y1) for which the test holds.
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int found = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) found += test(at(x, y)) ? 1 : 0;
        return found;
    }
    template <class Test>
    int count(Test test) const {
        return count(0, 0, width, height, test);
    }

    int distinctColors() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) seen.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        return static_cast<int>(seen.size());
    }
};

} // namespace hr
