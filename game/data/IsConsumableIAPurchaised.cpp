/*
 * Hides an offer's node, and cam if set, once the unlock named by tagToCheck is owned, checking on
 * activation and after each grant.
 */
#include "game/data/IsConsumableIAPurchaised.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDB.h"

namespace hr {

// The everything unlock covers the other three tags; an unknown tag counts as not bought, so its
// node stays visible.
bool IsConsumableIAPurchaised::IsBought() const {
    const SettingsStore& store = engine().settings();
    auto set = [&store](const char* flag) { return store.getInt(flag, 0) == 1; };
    const bool everything = set(GameConstants::P_UnlockEverything);
    if (tagToCheck == "removeAds") return set(GameConstants::P_RemoveAds) || everything;
    if (tagToCheck == "unlockAllWeapons") return set(GameConstants::P_UnlockAllCars) || everything;
    if (tagToCheck == "unlockAllLevels") return set(GameConstants::P_UnlockAllLevels) || everything;
    if (tagToCheck == "unlockEverything") return everything;
    return false;
}

void IsConsumableIAPurchaised::onCreated() { GameDB::OnUnlockGranted.add(*this, [this] { hideIfBought(); }); }

void IsConsumableIAPurchaised::onActivated() { hideIfBought(); }

void IsConsumableIAPurchaised::hideIfBought() {
    // A node already hidden is left alone, so a later grant does not touch cam again.
    if (!IsBought() || !node().activeSelf()) return;
    node().setActive(false);
    if (cam) cam->setActive(false);
}

} // namespace hr
