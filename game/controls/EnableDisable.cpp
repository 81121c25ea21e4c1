/*
 * Redirects the shared buttons before raising Onenable, so its listeners find them already
 * switched. Closing the panel raises Ondisable and leaves the buttons redirected.
 */
#include "game/controls/EnableDisable.h"

#include "engine/ui/Button.h"

namespace hr {

void EnableDisable::onActivated() {
    ButtonSwitcher{MainBackBtn, LocalBackButton}.Switch();
    for (ButtonSwitcher& switcher : buttonsToSwitch) switcher.Switch();
    Onenable.invoke();
}

void EnableDisable::onDeactivated() { Ondisable.invoke(); }

} // namespace hr
