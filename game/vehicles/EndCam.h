#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace hr {

/// After the finish: keeps looking at a target while sliding sideways, so it circles it.
class EndCam : public Component {
public:
    Ref<Node> target;
    /// Sideways speed in metres per second.
    float rotationSpeed = 2;
    Vec3 offset;

    void onFrame() override;
};

} // namespace hr
