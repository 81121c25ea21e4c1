/*
 * Counts down on screen and then triggers the collect button itself, unless the player has pressed
 * it earlier. CollectReward either shows the ad, whose callback pays through PayDoubleReward, or
 * opens the panel that says no video is available. The cross skips all this and starts the next
 * race. InitValues has to supply the base amounts before a payment, as they are zero by default.
 */
#include "game/screens/DoubleYourRewardPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/data/VirtualCurrency.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"
#include "game/screens/ScreenFlow.h"

#include <cmath>
#include <string>

namespace hr {

void DoubleYourRewardPanel::InitValues(int cashToDouble, int goldToDouble, Ref<Text> cashText, Ref<Text> goldText) {
    _cashToDouble = cashToDouble;
    _goldToDouble = goldToDouble;
    _successPanelCashText = std::move(cashText);
    _successPanelGoldText = std::move(goldText);
}

// The first activation only: the wait is not reset when the panel is shown again.
void DoubleYourRewardPanel::onCreated() {
    _timeLeft = static_cast<float>(waitTimeInSeconds);
    if (collectRewardButton) collectRewardButton->onClick->add(*this, [this] { CollectReward(); });
    if (crossButton) crossButton->onClick->add(*this, [this] { Decline(); });
    // Requested as the wait begins, so the countdown also gives the ad time to load.
    if (AdsPlugin* ads = ScreenFlow::Ads(engine())) ads->LoadRewardedInterstitialAd(MediationSettings::rewardedInterstitialId);
}

void DoubleYourRewardPanel::onFrame() {
    if (_timeLeft > 0) {
        // This text uses the time before the subtraction and timerText the time after it. From 9.5
        // seconds with a frame of 0.6, this line shows 10, timerText shows 9 and the bar is filled
        // to 0.89 of a 10 second wait.
        if (staringText) staringText->setText("VIDEO AD STARTING IN " + std::to_string(static_cast<int>(std::ceil(_timeLeft))) + " ...");
        _timeLeft -= engine().time().deltaTime();
        if (timerText) timerText->setText(std::to_string(static_cast<int>(std::ceil(_timeLeft))));
        if (timerBarImage && waitTimeInSeconds > 0) timerBarImage->setFillAmount(_timeLeft / static_cast<float>(waitTimeInSeconds));
    } else if (_check && collectRewardButton) {
        // Runs CollectReward through the listener added in onCreated, and that call clears _check,
        // so the automatic start happens once.
        collectRewardButton->onClick->invoke(); // every listener of the button runs, as if pressed
    }
}

void DoubleYourRewardPanel::CollectReward() {
    // Cleared before the availability test, so a failed attempt is not repeated on each following
    // frame. A press during the countdown cancels the automatic start in the same way.
    _check = false;
    AdsPlugin* ads = ScreenFlow::Ads(engine());
    if (ads && ads->isRewadedInterAdAvailable()) {
        ads->ShowRewardedInterAd(MediationSettings::rewardedVideoId,
                                 [self = Ref<DoubleYourRewardPanel>(this)](const std::string&, const std::optional<AdReward>&,
                                                                            bool rewarded) {
                                     // The ad ends after this function has returned, so the panel
                                     // is held through a Ref and tested before use.
                                     if (!self) return;
                                     if (rewarded) self->PayDoubleReward();
                                     // Done whether or not the reward was earned; only the payment
                                     // depends on rewarded.
                                     if (AdsPlugin* plugin = ScreenFlow::Ads(self->engine())) plugin->DestroyRewardedInterAd();
                                 });
        node().setActive(false);
        return;
    }
    Log::info("Initializing ad not available panel to true");
    if (videoNotAvailablePanel) {
        videoNotAvailablePanel->Init(true);
        videoNotAvailablePanel->node().setActive(true);
    }
}

// Twice the race reward on top of the reward already paid: three times the base in all.
void DoubleYourRewardPanel::PayDoubleReward() {
    // A base of 200 cash gives 400 here, and the texts and the reward panel below show that same
    // 400.
    const int gold = 2 * _goldToDouble;
    const int cash = 2 * _cashToDouble;
    if (VirtualCurrency* wallet = VirtualCurrency::instance.get()) {
        wallet->AddCurrency(CurrencyTypeEnum::GOLD, gold);
        wallet->AddCurrency(CurrencyTypeEnum::CASH, cash);
    } else {
        Log::error("DoubleYourRewardPanel: no wallet in this scene; {} cash and {} gold are not paid", cash, gold);
    }
    if (_successPanelCashText) _successPanelCashText->setText(std::to_string(cash));
    if (_successPanelGoldText) _successPanelGoldText->setText(std::to_string(gold));
    if (rewardPanel) {
        // Gold is passed first here, whereas this class's own InitValues takes cash first.
        rewardPanel->InitValues(gold, cash, true);
        rewardPanel->node().setActive(true);
    }
    node().setActive(false);
}

void DoubleYourRewardPanel::Decline() {
    StartGamePlay();
    node().setActive(false);
}

void DoubleYourRewardPanel::StartGamePlay() { ScreenFlow::StartNextRace(engine()); }

} // namespace hr
