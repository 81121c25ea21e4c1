#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

/// A trigger volume along the track; a respawning ship takes the pose of its spawn point.
class CheckPoint : public Component {
public:
    Ref<Node> spawnPoint;
};

} // namespace hr
