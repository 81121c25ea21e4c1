#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Node;

/// Keeps its object hidden until the in-race tutorial has been completed.
class TutorialShownCheck : public Component {
public:
    Ref<Node> cam; // set in the scene; the check does not use it

    void onActivated() override;
};

} // namespace hr
