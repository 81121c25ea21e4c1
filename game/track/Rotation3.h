#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Spins decor steadily about its local y axis, the other way round: 360 × var degrees per second.
class Rotation3 : public Component {
public:
    float var = 0.2f;

    void onFrame() override;
};

} // namespace hr
