/*
 * Shares one button's click list with another, provided both exist.
 */
#include "game/controls/ButtonSwitcher.h"

#include "engine/ui/Button.h"

namespace hr {

void ButtonSwitcher::Switch() {
    if (!GlobalBtn || !LocalButton) return;
    GlobalBtn->onClick = LocalButton->onClick;
}

} // namespace hr
