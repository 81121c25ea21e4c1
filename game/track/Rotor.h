#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace hr {

/// Spins one rotor blade about its own up axis once the template has started it.
class Rotor : public Component {
public:
    bool initiated = false;
    /// 1 or -1: which way the blade turns.
    std::int32_t direction = -1;
    /// Degrees per second.
    float speed = 10;
    Ref<Node> rotor;

    void onFrame() override;
};

} // namespace hr
