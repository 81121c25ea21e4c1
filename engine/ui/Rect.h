#pragma once
#include "engine/math/Vec2.h"

#include <algorithm>

namespace hr {

/// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    Vec2 min;
    Vec2 size;

    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 centre() const { return min + size * 0.5f; }
    /// Edges count as inside, so a point on the border of two widgets hits one of them; an empty rect holds nothing.
    constexpr bool contains(Vec2 point) const {
        return size.x > 0 && size.y > 0 && point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// The overlap of two rectangles; empty (zero size) when they do not overlap.
constexpr Rect intersect(const Rect& a, const Rect& b) {
    const Vec2 low{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    const Vec2 high{std::min(a.max().x, b.max().x), std::min(a.max().y, b.max().y)};
    return {low, {std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)}};
}

} // namespace hr
