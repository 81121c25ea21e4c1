#pragma once
#include "engine/math/Vec3.h"
#include "engine/ui/Color.h"

namespace hr {

class RenderScene;

/// The lighting, fog and sky every camera of a frame shares.
struct WorldLook {
    Color skyTop;
    Color skyHorizon;
    Color ambient;
    Color fogColor;
    /// 0 when fog is off.
    float fogDensity = 0;
    /// Where the light shines towards, unit length.
    Vec3 lightDirection{0, -1, 0};
    /// The light's colour times its intensity; black without a light.
    Color lightColor = Color::black();

    /// From the scene's environment (its defaults when it has none) and its light.
    static WorldLook of(const RenderScene& scene);
};

} // namespace hr
