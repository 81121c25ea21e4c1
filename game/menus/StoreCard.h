#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/VirtualCurrency.h"

#include <string>
#include <vector>

namespace hr {

class Button;
class Text;

/// What a cash card and a gold card share: the amount it shows, and a click that is either a
/// real-money purchase (run by the purchase service) or a free pack paid by a rewarded video.
class StoreCard : public Component {
public:
    bool isWatchVideoCard = false;
    int rewardAmount = 0;
    std::vector<Ref<Text>> rewardAmountText;
    Ref<Button> buyButton;

    /// The card's click handler, bound by the scene.
    void OnClickBuyBtn();

    void onActivated() override;

protected:
    /// `clickEvent` is the event id's head ("Store:BuyCash:").
    StoreCard(CurrencyTypeEnum currency, std::string clickEvent)
        : _currency(currency), _clickEvent(std::move(clickEvent)) {}

private:
    CurrencyTypeEnum _currency;
    std::string _clickEvent;
};

} // namespace hr
