#pragma once
#include "engine/core/Component.h"

#include <optional>

namespace hr {

struct BloomEffect {
    bool enabled = false;
    float intensity = 1;
    /// Brightness (0 to 1, the scene is drawn in eight bits) above which pixels bleed light.
    float threshold = 0.75f;
};

struct MotionBlurEffect {
    bool enabled = false;
    /// 0 none, 1 the whole frame's motion.
    float amount = 0.5f;
};

/// The scene's full-screen effects. An effect the scene does not carry is absent, so code
/// that switches it must test for it first.
class PostEffects : public Component {
public:
    std::optional<BloomEffect> bloom;
    std::optional<MotionBlurEffect> motionBlur;
};

} // namespace hr
