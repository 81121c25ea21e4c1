#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace hr {

/// The look of a scene's surroundings: sky gradient, fog and ambient light. The renderer uses
/// the one in the active scene.
class Environment : public Component {
public:
    Color skyTopColor{0.02f, 0.02f, 0.08f, 1};
    Color skyHorizonColor{0.10f, 0.05f, 0.20f, 1};
    Color ambientColor{0.15f, 0.15f, 0.20f, 1};
    bool fog = true;
    Color fogColor{0.08f, 0.04f, 0.16f, 1};
    /// Exponential fog: the share of light left after d metres is exp(-fogDensity * d).
    float fogDensity = 0.004f;
};

} // namespace hr
