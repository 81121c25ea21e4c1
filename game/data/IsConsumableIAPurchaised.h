#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

/// Hides an offer object, and a second object with it, once the purchase it offers is bought;
/// checked each time the offer is activated.
class IsConsumableIAPurchaised : public Component {
public:
    /// "removeAds", "unlockAllWeapons" or "unlockEverything"; anything else never hides.
    std::string tagToCheck;
    Ref<Node> cam;

    void onActivated() override;

private:
    bool IsBought() const;
};

} // namespace hr
