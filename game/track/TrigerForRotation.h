#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

/// A test volume for the level tools: it only writes a log line when something enters it.
class TrigerForRotation : public Component {
public:
    /// Nothing reads it.
    Ref<Node> Test;

    void onTriggerEntered(Collider& other) override;
};

} // namespace hr
