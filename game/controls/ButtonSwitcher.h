#pragma once
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// Makes a shared button (the global back button) run a panel's own button's click handlers.
struct ButtonSwitcher {
    Ref<Button> GlobalBtn;
    Ref<Button> LocalButton;

    /// From now on both buttons hold one and the same click list; the global button's old handlers are dropped.
    void Switch();
};

} // namespace hr
