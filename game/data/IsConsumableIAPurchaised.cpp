#include "game/data/IsConsumableIAPurchaised.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

namespace hr {

bool IsConsumableIAPurchaised::IsBought() const {
    const SettingsStore& store = engine().settings();
    auto set = [&store](const char* flag) { return store.getInt(flag, 0) == 1; };
    if (tagToCheck == "removeAds") return set(GameConstants::P_RemoveAds) || set(GameConstants::P_UnlockEverything);
    if (tagToCheck == "unlockAllWeapons") return set(GameConstants::P_UnlockAllCars) || set(GameConstants::P_UnlockEverything);
    if (tagToCheck == "unlockEverything") return set(GameConstants::P_UnlockEverything);
    return false;
}

void IsConsumableIAPurchaised::onActivated() {
    if (!IsBought() || !node().activeSelf()) return;
    node().setActive(false);
    if (cam) cam->setActive(false);
}

} // namespace hr
