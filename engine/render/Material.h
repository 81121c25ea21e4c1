#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Color.h"

namespace hr {

/// Thin lines over a mesh's surface coordinates (its uvs): one every `cell.x` along u and every
/// `cell.y` along v, `width` wide in the same units, added in `color` over the lit surface. A cell
/// of 0 draws no lines along that axis; lines thinner than a pixel fade instead of flickering.
struct GridLines {
    Vec2 cell{};
    float width = 0.1f;
    Color color = Color::black();

    constexpr bool drawn() const { return (cell.x > 0 || cell.y > 0) && width > 0; }
};

/// How a mesh is shaded: a base colour (times the vertex colours), an emission that glows
/// (and feeds bloom), and an unlit switch for signs and effects that ignore lights.
struct Material {
    Color color = Color::white();
    Color emissionColor = Color::black();
    float emissionIntensity = 0;
    bool unlit = false;
    /// 0 matte to 1 glossy: a highlight of the light and a sheen of the horizon at grazing angles.
    float gloss = 0;
    GridLines grid{};
    /// Share of the scene's fog this surface gets: a far skyline takes less, so it stays in sight.
    float fogScale = 1;

    constexpr bool emits() const {
        return emissionIntensity > 0 && (emissionColor.r > 0 || emissionColor.g > 0 || emissionColor.b > 0);
    }
};

} // namespace hr
