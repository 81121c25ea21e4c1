/*
 * Turns a completed purchase into what the player receives. Packs pay cash and gold into the
 * scene's registered wallet and then log an analytics event. Unlocks go through one table that
 * pairs a product id with the GameDB method granting it and the settings flag recording it.
 * ForUnlock and IsUnlockGranted both search that table, so the two agree on which ids are unlocks.
 */
#include "game/data/PurchaseGrants.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDB.h"
#include "game/data/VirtualCurrency.h"

#include <fmt/format.h>

namespace hr {
namespace {

// Both amounts are paid before the event is logged, so a missing wallet leaves no purchase event
// behind.
void payPack(int cash, int gold, const std::string& event) {
    VirtualCurrency* wallet = VirtualCurrency::instance.get();
    if (!wallet) {
        // A scene that sells packs carries a wallet; this is a scene built wrong.
        Log::error("Purchases: no wallet in this scene to pay {} cash and {} gold into", cash, gold);
        return;
    }
    wallet->AddCurrency(CurrencyTypeEnum::CASH, cash);
    wallet->AddCurrency(CurrencyTypeEnum::GOLD, gold);
    AnalyticsWrapper::LogDesignEvent(event);
}

struct Unlock {
    std::string_view productId;
    void (GameDB::*grant)();
    const char* flag;
};

// A new unlock needs a row here; without one ForUnlock returns an empty handler and
// IsUnlockGranted answers false.
constexpr Unlock kUnlocks[] = {
    {ProductIds::RemoveAds, &GameDB::OnCompleteRemoveAds, GameConstants::P_RemoveAds},
    {ProductIds::UnlockAllShips, &GameDB::OnCompleteAllCars, GameConstants::P_UnlockAllCars},
    {ProductIds::UnlockAllLevels, &GameDB::OnCompleteAllLevels, GameConstants::P_UnlockAllLevels},
    {ProductIds::UnlockEverything, &GameDB::OnCompleteAllGame, GameConstants::P_UnlockEverything},
};

const Unlock* unlockOf(std::string_view productId) {
    for (const Unlock& unlock : kUnlocks) {
        if (unlock.productId == productId) return &unlock;
    }
    return nullptr;
}

} // namespace

void PurchaseGrants::GrantCashPack(int rewardAmount, int bonusRewardGold) {
    payPack(rewardAmount, bonusRewardGold, fmt::format("IAP:Purchaised:Cash:{}", rewardAmount));
}

// The bonus comes first here, unlike in GrantCashPack: both functions take cash before gold, in
// the order payPack expects.
void PurchaseGrants::GrantGoldPack(int bonusRewardCash, int rewardAmount) {
    payPack(bonusRewardCash, rewardAmount, fmt::format("IAP:Purchaised:Gold:{}", rewardAmount));
}

std::function<void()> PurchaseGrants::ForUnlock(std::string_view productId) {
    const Unlock* unlock = unlockOf(productId);
    if (!unlock) return {};
    // The id is captured from the table, whose text lives as long as the program; the caller's
    // string_view could dangle by the time the purchase completes.
    return [grant = unlock->grant, id = unlock->productId] {
        GameDB* db = GameDB::instance.get();
        if (!db) {
            Log::error("Purchases: no GameDB is registered to grant \"{}\"", id);
            return;
        }
        (db->*grant)();
    };
}

bool PurchaseGrants::IsUnlockGranted(std::string_view productId, const SettingsStore& store) {
    const Unlock* unlock = unlockOf(productId);
    // Reads only this product's own flag; the flag of another unlock is not considered.
    return unlock && store.getInt(unlock->flag, 0) == 1;
}

} // namespace hr
