/*
 * Hands the card's cash bonus and gold amount to PurchaseGrants together.
 */
#include "game/menus/Store_GoldCard.h"

#include "game/data/PurchaseGrants.h"

namespace hr {

void Store_GoldCard::BuyGold() { PurchaseGrants::GrantGoldPack(bonusRewardCash, rewardAmount); }

} // namespace hr
