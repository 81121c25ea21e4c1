/*
 * Wires the OK button, when one is assigned, to deactivate the node this component sits on.
 */
#include "game/menus/LockedNotice.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace hr {

void LockedNotice::onFirstFrame() {
    if (okButton) okButton->onClick->add(*this, [this] { node().setActive(false); });
}

} // namespace hr
