#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

/// Hides an offer object, and a second object with it, once the purchase it offers is bought:
/// checked each time the offer is activated and whenever an unlock is granted, so nothing owned
/// stays on sale on a screen that is open when the purchase or its restore completes.
class IsConsumableIAPurchaised : public Component {
public:
    /// "removeAds", "unlockAllWeapons", "unlockAllLevels" or "unlockEverything"; anything else never hides.
    std::string tagToCheck;
    Ref<Node> cam;

    void onCreated() override;
    void onActivated() override;

private:
    bool IsBought() const;
    void hideIfBought();
};

} // namespace hr
