/*
 * Shows a card's reward amount and handles its click. A purchase card only logs the event here,
 * while a video card offers a rewarded video and credits the wallet if it was earned. When no
 * video can be shown, the store's notice opens instead.
 */
#include "game/menus/StoreCard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/menus/RewardedVideoOffer.h"
#include "game/menus/Store.h"

namespace hr {

void StoreCard::onActivated() {
    const std::string amount = std::to_string(rewardAmount);
    for (const Ref<Text>& label : rewardAmountText) {
        if (label) label->setText(amount);
    }
}

void StoreCard::OnClickBuyBtn() {
    // A cash card of 500 logs "Store:BuyCash:500:Clk", and a free one "Store:BuyCash:FREE:Clk".
    AnalyticsWrapper::LogDesignEvent(_clickEvent + (isWatchVideoCard ? "FREE" : std::to_string(rewardAmount)) + ":Clk");
    if (!isWatchVideoCard) return; // the purchase service runs a real-money card's purchase
    // Copied so that the callback does not need this card, which may be gone when the video
    // closes.
    const int amount = rewardAmount;
    const CurrencyTypeEnum currency = _currency;
    const bool shown = RewardedVideoOffer::Show(engine(), [amount, currency](bool earned) {
        VirtualCurrency* wallet = VirtualCurrency::instance.get();
        if (!earned || !wallet) return;
        wallet->AddCurrency(currency, amount);
        Log::info("*** Adding Reward *** {}", amount);
    });
    if (shown) return;
    if (Store* store = Store::instance.get(); store && store->RewardedVideoNotAvailablePanel) {
        store->RewardedVideoNotAvailablePanel->setActive(true);
    }
}

} // namespace hr
