#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Spins decor steadily about its local z axis: 360 × var degrees per second.
class Rotation : public Component {
public:
    float var = 1;

    void onFrame() override;
};

} // namespace hr
