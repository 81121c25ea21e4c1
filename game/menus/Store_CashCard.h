#pragma once
#include "game/menus/StoreCard.h"

namespace hr {

/// A store card that gives cash: a purchased pack (with a gold bonus) or a free one paid by a video.
class Store_CashCard : public StoreCard {
public:
    int bonusRewardGold = 0;

    Store_CashCard() : StoreCard(CurrencyTypeEnum::CASH, "Store:BuyCash:") {}

    /// Grants the purchased pack; called once per successful purchase of the card's product.
    void BuyCash();
};

} // namespace hr
