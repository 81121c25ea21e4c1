/*
 * Records a won race once and then steers the player out of the result scene. The first frame
 * binds the buttons, remembers which level was played, stores the win and pays the reward, fills
 * the texts and flushes the store. Recording moves the global selection on to the next level, so
 * later handlers use the remembered indices for the level just played and the global ones for the
 * next. Going on passes through a ship check and a reward offer before the next race loads.
 */
#include "game/screens/SuccessPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelProgress.h"
#include "game/data/VirtualCurrency.h"
#include "game/menus/MySoundManager.h"
#include "game/race/RaceTimeText.h"
#include "game/screens/DoubleYourRewardPanel.h"
#include "game/screens/GameOver.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"
#include "game/screens/ScreenFlow.h"

#include <fmt/format.h>

#include <limits>
#include <string>

namespace hr {
namespace {

void setText(const Ref<Text>& label, std::string_view text) {
    if (label) label->setText(text);
}

void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}

void playLevelComplete() {
    if (MySoundManager* sound = MySoundManager::instance.get()) sound->PlayLevelCompleteSound();
}

} // namespace

// Runs on each activation, unlike the recording in onFirstFrame, so the purchase flags are read
// afresh every time the panel opens.
void SuccessPanel::onActivated() {
    playLevelComplete();
    const SettingsStore& store = engine().settings();
    if (ScreenFlow::IsSet(store, GameConstants::P_UnlockEverything)) {
        setActive(RemoveAdPanel, false);
        setActive(Ad_CollectGoldPanel, false);
    } else if (ScreenFlow::IsSet(store, GameConstants::P_RemoveAds)) {
        setActive(RemoveAdPanel, false);
    }
}

void SuccessPanel::onFirstFrame() {
    BindButtons();
    // Copied before RecordWin, which moves the selection on; OnRestart and the event names need
    // the level that was played.
    _playedRegionIndex = GameConstants::SelectedRegionIndex;
    _playedLevelIndex = GameConstants::SelectedLevelIndex;
    AnalyticsWrapper::LogDesignEvent("Success:" + LevelProgress::LevelId(_playedRegionIndex, _playedLevelIndex));
    RecordWin();
    ShowResult();
    engine().settings().flush(); // all of it on disk before any button can be pressed
    _recorded = true;
}

void SuccessPanel::RecordWin() {
    SettingsStore& store = engine().settings();
    // Uses the remembered indices and must come before the selection moves on below.
    LevelProgress::MarkLevelWon(store, _playedRegionIndex, _playedLevelIndex);
    KeepBestTime();
    if (AdsPlugin* ads = ScreenFlow::Ads(engine())) ads->showInterstitialAd(MediationSettings::interstitialId_LevelComplete, false);
    playLevelComplete();
    if (const GameSettings* catalogue = ScreenFlow::Catalogue()) {
        LevelProgress::MoveSelectionOn(store, catalogue->regionAndLevels);
    } else {
        Log::error("SuccessPanel: no catalogue to find the next level in; the selection stays");
    }
    // Holds the race reward once more for the collect-gold video. With the defaults that is 500
    // cash and 50 gold, copied here and paid by PayCollectedGold.
    _doubleCashValue = CashToAwardOnSuccess;
    _doubleCoinValue = GoldToAwardOnSuccess;
    if (VirtualCurrency* wallet = VirtualCurrency::instance.get()) {
        wallet->AddCurrency(CurrencyTypeEnum::CASH, CashToAwardOnSuccess);
        wallet->AddCurrency(CurrencyTypeEnum::GOLD, GoldToAwardOnSuccess);
    } else {
        Log::error("SuccessPanel: no wallet in the result scene; the race reward is not paid");
    }
}

void SuccessPanel::KeepBestTime() {
    SettingsStore& store = engine().settings();
    const std::string key = LevelProgress::BestTimeKey(_playedRegionIndex, _playedLevelIndex);
    const float time = GameConstants::timeElapsedInSeconds;
    // A first result is stored as it is, and later ones only when strictly faster: with 62.5
    // stored, 60 replaces it while 65 or another 62.5 does not.
    if (!store.hasKey(key) || store.getFloat(key, std::numeric_limits<float>::infinity()) > time) store.setFloat(key, time);
    // Read back after the update, so a new record shows at once.
    setText(bestTimeText, RaceTimeText(store.getFloat(key, 0)).view());
}

void SuccessPanel::ShowResult() {
    // With the default 500 cash this shows "1000", the race reward plus the equal amount the video
    // pays.
    setText(doubleCashText, std::to_string(2 * CashToAwardOnSuccess));
    setText(cashText, std::to_string(CashToAwardOnSuccess));
    setText(goldText, std::to_string(GoldToAwardOnSuccess));
    setText(timeText, GameConstants::timeElapsed);
    setText(PositionText, std::to_string(GameConstants::wonPosition));
}

void SuccessPanel::BindButtons() {
    auto bind = [this](const Ref<Button>& button, void (SuccessPanel::*handler)()) {
        if (button) button->onClick->add(*this, [this, handler] { (this->*handler)(); });
    };
    bind(restartButton, &SuccessPanel::OnRestart);
    bind(menuButton, &SuccessPanel::OnMenu);
    bind(nextButton, &SuccessPanel::OnNext);
    bind(vehicleSelectionButton, &SuccessPanel::OnChangeVehicle);
    bind(changeVehicleButton, &SuccessPanel::OnChangeVehicle);
    // The purchase itself is the button's own purchase offer.
    if (removeAdsButton) removeAdsButton->onClick->add(*this, [] { AnalyticsWrapper::LogDesignEvent("Success:RemoveAds:Clk"); });
    bind(doubleRewardAdButton, &SuccessPanel::OnCollectGold);
    bind(proceedAnywayButton, &SuccessPanel::Proceed);
}

void SuccessPanel::OnRestart() {
    const std::string played = LevelProgress::LevelId(_playedRegionIndex, _playedLevelIndex);
    AnalyticsWrapper::LogDesignEvent("Success:RestartClk:GamePlay:Started");
    AnalyticsWrapper::LogDesignEvent("Success:RestartClk:" + played);
    // Points the selection back at the played level, undoing the move made by RecordWin, so that
    // the reloaded race is the same one.
    GameConstants::SelectedRegionIndex = _playedRegionIndex;
    GameConstants::SelectedLevelIndex = _playedLevelIndex;
    ScreenFlow::LoadGamePlay(engine(), _playedRegionIndex);
}

void SuccessPanel::OnMenu() {
    AnalyticsWrapper::LogDesignEvent("Success:HomeClk:" + LevelProgress::LevelId(_playedRegionIndex, _playedLevelIndex));
    ScreenFlow::LoadMainMenu(engine());
}

void SuccessPanel::OnChangeVehicle() {
    // Set before the load, as the flag is what carries the request over to the menu scene.
    GameConstants::OpenVehicleSelection = true;
    ScreenFlow::LoadMainMenu(engine());
}

// The next level may ask for a better ship than the one selected: say so before going on.
void SuccessPanel::OnNext() {
    const int vehicle = GameConstants::SelectedVehicleIndex;
    // RecordWin has already moved the selection, so this is the level about to be played.
    const int nextLevel = GameConstants::SelectedLevelIndex;
    int recommended = 0;
    if (const GameOver* gameOver = GameOver::instance.get()) {
        const auto& entries = gameOver->rewards.LevelReward;
        // Level numbers count from 1 and the entries from 0, so level 3 reads entry 2. A level
        // outside the list leaves the recommendation at 0, which no vehicle index of 0 or more
        // falls below.
        const int entry = nextLevel - 1;
        if (entry >= 0 && entry < static_cast<int>(entries.size())) recommended = entries[static_cast<std::size_t>(entry)].recomendedVehicleId;
    }
    const bool weaker = vehicle < recommended;
    Log::info("{}: selected Level: {}: {} < {}", weaker ? "True" : "False", nextLevel, vehicle, recommended);
    // Ship 1 against a recommended 2 stops here, while ship 2 goes on. Without a panel to show the
    // advice, the player goes on as well.
    if (weaker && selectRecomendedVehiclePanel) {
        selectRecomendedVehiclePanel->setActive(true);
        return;
    }
    Proceed();
}

// Reached from OnNext once the ship check passes, and straight from the proceed-anyway button,
// which skips that check.
void SuccessPanel::Proceed() {
    if (_collectedDoubleReward) {
        setActive(unlockEverythingPanel, true);
        return;
    }
    if (!doubleYourRewardPanel) {
        StartGamePlay();
        return;
    }
    // The values go in before the panel is activated. Cash comes first here, whereas
    // RewardPanel::InitValues takes gold first.
    doubleYourRewardPanel->InitValues(CashToAwardOnSuccess, GoldToAwardOnSuccess, cashText, goldText);
    doubleYourRewardPanel->node().setActive(true);
}

void SuccessPanel::StartGamePlay() { ScreenFlow::StartNextRace(engine()); }

void SuccessPanel::OnCollectGold() {
    // Set by the press itself and not by the payment; from here on Proceed shows the
    // unlock-everything panel in place of the reward offer.
    _collectedDoubleReward = true;
    AnalyticsWrapper::LogDesignEvent("Success:CollectGold:Clk");
    if (!ScreenFlow::IsRewardedVideoReady(engine(), true)) {
        if (adNotAvailablePanel) adNotAvailablePanel->node().setActive(true);
        return;
    }
    ScreenFlow::ShowRewardedVideo(*this, [this] { PayCollectedGold(); });
}

// Runs only after a video watched to the end while this panel still exists. RecordWin has paid the
// race reward already, so adding the same amount again brings the default total to 1000 cash and
// 100 gold.
void SuccessPanel::PayCollectedGold() {
    if (VirtualCurrency* wallet = VirtualCurrency::instance.get()) {
        wallet->AddCurrency(CurrencyTypeEnum::CASH, _doubleCashValue);
        wallet->AddCurrency(CurrencyTypeEnum::GOLD, _doubleCoinValue);
    }
    if (rewardPanel) {
        // Passing false makes OK just close the reward panel, leaving the player on the result
        // screen to choose what comes next.
        rewardPanel->InitValues(_doubleCoinValue, _doubleCashValue, false);
        rewardPanel->node().setActive(true);
    }
}

} // namespace hr
