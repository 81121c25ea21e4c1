#pragma once
#include "engine/ui/Color.h"

namespace hr {

/// How a mesh is shaded: a base colour (times the vertex colours), an emission that glows
/// (and feeds bloom), and an unlit switch for signs and effects that ignore lights.
struct Material {
    Color color = Color::white();
    Color emissionColor = Color::black();
    float emissionIntensity = 0;
    bool unlit = false;

    constexpr bool emits() const {
        return emissionIntensity > 0 && (emissionColor.r > 0 || emissionColor.g > 0 || emissionColor.b > 0);
    }
};

} // namespace hr
