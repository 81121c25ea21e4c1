/*
 * Every late frame shows the pieces if any listed screen is present and active, and hides them
 * otherwise, skipping empty references.
 */
#include "content/scenes/ShowroomSwitch.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace hr {

void ShowroomSwitch::onLateFrame() {
    const bool shown = std::any_of(showingOver.begin(), showingOver.end(),
                                   [](const Ref<Node>& screen) { return screen && screen->activeInHierarchy(); });
    for (const Ref<Node>& piece : pieces) {
        if (piece) piece->setActive(shown);
    }
}

} // namespace hr
