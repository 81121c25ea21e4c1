#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// The region screen; its unlock-all offer hides once levels are bought.
class RegionSelection : public Component {
public:
    Ref<Button> unlockAllRegionsButton;

    void onActivated() override;
};

} // namespace hr
