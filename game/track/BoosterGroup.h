#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

/// One group of turbo pads that the booster manager switches as a whole; tells it when the player leaves.
class BoosterGroup : public Component {
public:
    /// The node holding the group's pads; its first child unless the template says otherwise.
    Ref<Node> boosterGroup;

    void onCreated() override;
    void onTriggerExited(Collider& other) override;
};

} // namespace hr
