#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/controls/ButtonSwitcher.h"

#include <vector>

namespace hr {

class Button;

/// On a panel that takes over the global back button (and other shared buttons) each time it opens.
class EnableDisable : public Component {
public:
    Ref<Button> MainBackBtn;
    Ref<Button> LocalBackButton;
    std::vector<ButtonSwitcher> buttonsToSwitch;
    Event<> Onenable;
    Event<> Ondisable;

    void onActivated() override;
    void onDeactivated() override;
};

} // namespace hr
