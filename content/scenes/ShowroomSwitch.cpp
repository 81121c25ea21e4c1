#include "content/scenes/ShowroomSwitch.h"

#include "engine/core/Node.h"
#include "engine/math/Quat.h"

#include <algorithm>

namespace hr {

// At once too, so the scene's first drawn frame already has the stand where the open screen wants it.
void ShowroomSwitch::onActivated() { follow(); }

void ShowroomSwitch::onLateFrame() { follow(); }

void ShowroomSwitch::follow() {
    const bool shown = std::any_of(showingOver.begin(), showingOver.end(),
                                   [](const Ref<Node>& screen) { return screen && screen->activeInHierarchy(); });
    for (const Ref<Node>& piece : pieces) {
        if (piece) piece->setActive(shown);
    }
    if (shown) placeCamera(mainMenu && mainMenu->activeInHierarchy() ? sideView : centreView);
}

void ShowroomSwitch::placeCamera(const View& view) {
    if (!camera || _placed == &view) return;
    camera->setPositionAndRotation(view.position, lookRotation(view.target - view.position));
    _placed = &view;
}

} // namespace hr
