/*
 * Counts activations in the settings store under a key per dialogue id, so the cycle carries on
 * from the stored count, and switches the dialogue off when it is not due.
 */
#include "game/menus/DialogueCountCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

#include <string>

namespace hr {

void DialogueCountCheck::onActivated() {
    SettingsStore& store = engine().settings();
    const std::string key = GameConstants::P_Count + std::to_string(id);
    const int count = store.getInt(key, 0) + 1;
    store.setInt(key, count);
    if (count == 1) return;
    // With an interval of 3, counts 2 and 3 hide the dialogue; the third also stores 0, so the
    // next activation counts 1 and shows it.
    if (count == interval) store.setInt(key, 0);
    node().setActive(false);
    if (dialogueCanvasCamera) dialogueCanvasCamera->node().setActive(false);
}

} // namespace hr
