#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

/// One set of start lights: lit by activating their objects. Each list holds two.
struct SignalLights {
    std::vector<Ref<Node>> red;
    std::vector<Ref<Node>> orange;
    std::vector<Ref<Node>> green;
};

} // namespace hr
