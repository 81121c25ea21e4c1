#pragma once
#include <functional>
#include <string_view>

namespace hr {

class SettingsStore;

/// The product ids of content/data/products.json that the game's code names: the four unlocks.
/// The packs ("cash_pack_1" …, "gold_pack_1" …) are named only by the store cards that sell them.
struct ProductIds {
    static constexpr std::string_view RemoveAds = "remove_ads";
    static constexpr std::string_view UnlockAllShips = "unlock_all_ships";
    static constexpr std::string_view UnlockAllLevels = "unlock_all_levels";
    static constexpr std::string_view UnlockEverything = "unlock_everything";
};

/// What each purchase grants once the purchase service reports it bought.
struct PurchaseGrants {
    /// A cash pack: `rewardAmount` cash, then `bonusRewardGold` gold, then "IAP:Purchaised:Cash:" +
    /// amount. The store's cash cards call it from their purchase handler.
    static void GrantCashPack(int rewardAmount, int bonusRewardGold);
    /// A gold pack: `bonusRewardCash` cash, then `rewardAmount` gold, then "IAP:Purchaised:Gold:" + amount.
    static void GrantGoldPack(int bonusRewardCash, int rewardAmount);

    /// The completion handler of an unlock: the grant of the registered GameDB, found when the
    /// purchase completes. The all-levels product calls GameDB::OnCompleteAllLevels, the only
    /// handler that grants it. Empty for any other id.
    static std::function<void()> ForUnlock(std::string_view productId);
    /// Whether the unlock's flag is already set, so restoring it again would change nothing.
    static bool IsUnlockGranted(std::string_view productId, const SettingsStore& store);
};

} // namespace hr
