#include "game/race/HUDManager.h"

namespace hr {

void HUDManager::onCreated() { instance = this; }

} // namespace hr
