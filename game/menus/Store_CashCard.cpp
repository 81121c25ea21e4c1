/*
 * Passes the card's cash amount and gold bonus to PurchaseGrants as one pack.
 */
#include "game/menus/Store_CashCard.h"

#include "game/data/PurchaseGrants.h"

namespace hr {

void Store_CashCard::BuyCash() { PurchaseGrants::GrantCashPack(rewardAmount, bonusRewardGold); }

} // namespace hr
