#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

/// Spins a drone's rotor blades about the drone's up axis, each about its own pivot.
class Drone : public Component {
public:
    /// Degrees per second.
    float speed = 10;
    std::vector<Ref<Node>> rotor;

    void onFrame() override;
};

} // namespace hr
