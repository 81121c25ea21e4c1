#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Keeps its node (a scene root) alive across scene loads.
class DoNotDestroyOnLoad : public Component {
public:
    void onCreated() override;
};

} // namespace hr
