/*
 * Wires the two answers on the first frame: yes quits through the platform, no merely deactivates
 * the panel's object.
 */
#include "game/menus/ExitPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace hr {

void ExitPanel::onFirstFrame() {
    if (yesButton) yesButton->onClick->add(*this, [this] { engine().platform().quit(); });
    if (noButton) noButton->onClick->add(*this, [this] { node().setActive(false); });
}

} // namespace hr
