#pragma once
#include "game/menus/StoreCard.h"

namespace hr {

/// A store card that gives gold: a purchased pack (with a cash bonus) or a free one paid by a video.
class Store_GoldCard : public StoreCard {
public:
    int bonusRewardCash = 0;

    Store_GoldCard() : StoreCard(CurrencyTypeEnum::GOLD, "Store:BuyGold:") {}

    /// Grants the purchased pack; called once per successful purchase of the card's product.
    void BuyGold();
};

} // namespace hr
