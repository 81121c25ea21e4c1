/*
 * Each activation starts a coroutine that waits in real time, then deactivates the node.
 */
#include "engine/ui/AutoHide.h"

#include "engine/core/Node.h"

namespace hr {

void AutoHide::onActivated() { startSequence(hideLater()); }

Sequence AutoHide::hideLater() {
    co_await waitRealSeconds(seconds);
    node().setActive(false);
}

} // namespace hr
