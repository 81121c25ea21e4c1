/*
 * Handles the lost-race panel in the result scene. Each activation plays the sound and hides
 * offers the player no longer needs, while onFirstFrame connects the buttons, pays the consolation
 * reward, fills the texts and saves. The buttons then lead to another scene or to a rewarded
 * video. GameOver::RaceRecorded reads the flag set at the end of onFirstFrame.
 */
#include "game/screens/FailurePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/data/LevelProgress.h"
#include "game/data/VirtualCurrency.h"
#include "game/menus/MySoundManager.h"
#include "game/screens/ScreenFlow.h"

#include <string>

namespace hr {
namespace {

void playLevelFailed() {
    if (MySoundManager* sound = MySoundManager::instance.get()) sound->PlayLevelFailedSound();
}

std::string playedLevel() {
    return LevelProgress::LevelId(GameConstants::SelectedRegionIndex, GameConstants::SelectedLevelIndex);
}

} // namespace

void FailurePanel::onActivated() {
    playLevelFailed();
    const SettingsStore& store = engine().settings();
    // Unlocking everything hides both offers, while removing ads alone hides only the remove-ads
    // offer and leaves the gold video available. Nothing here shows a panel again.
    const bool everything = ScreenFlow::IsSet(store, GameConstants::P_UnlockEverything);
    if (everything || ScreenFlow::IsSet(store, GameConstants::P_RemoveAds)) {
        if (IAP_RemoveAdsPanel) IAP_RemoveAdsPanel->setActive(false);
    }
    if (everything && Ad_CollectGoldPanel) Ad_CollectGoldPanel->setActive(false);
}

void FailurePanel::onFirstFrame() {
    if (restartButton) restartButton->onClick->add(*this, [this] { OnRestart(); });
    if (menuButton) menuButton->onClick->add(*this, [this] { OnMenu(); });
    if (vehicleSelectionButton) vehicleSelectionButton->onClick->add(*this, [this] { OnChangeVehicle(); });
    if (removeAdsButton) removeAdsButton->onClick->add(*this, [] { AnalyticsWrapper::LogDesignEvent("Fail:RemoveAds:Clk"); });
    if (collectGoldButton) collectGoldButton->onClick->add(*this, [this] { OnCollectGold(); });
    playLevelFailed();
    AnalyticsWrapper::LogDesignEvent("Fail:" + playedLevel());
    // Every pass through here pays again, so this must stay in a hook that runs once and not move
    // to onActivated. With the defaults the wallet gets 50 cash and 0 gold.
    if (VirtualCurrency* wallet = VirtualCurrency::instance.get()) {
        wallet->AddCurrency(CurrencyTypeEnum::CASH, CashRewardOnFailure);
        wallet->AddCurrency(CurrencyTypeEnum::GOLD, GoldRewardOnFailure);
    } else {
        Log::error("FailurePanel: no wallet in the result scene; the consolation reward is not paid");
    }
    if (cashText) cashText->setText(std::to_string(CashRewardOnFailure));
    if (goldText) goldText->setText(std::to_string(GoldRewardOnFailure));
    if (positionText) positionText->setText(std::to_string(GameConstants::wonPosition));
    engine().settings().flush(); // on disk before any button can be pressed
    // Set after the flush, so that Recorded() does not turn true before the save has been
    // requested.
    _recorded = true;
}

void FailurePanel::OnRestart() {
    AnalyticsWrapper::LogDesignEvent("Fail:Restart:GamePlay:Started");
    AnalyticsWrapper::LogDesignEvent("Fail:RestartClk:" + playedLevel());
    // Only the region is passed; the selected level stays as it is in GameConstants.
    ScreenFlow::LoadGamePlay(engine(), GameConstants::SelectedRegionIndex);
}

void FailurePanel::OnMenu() {
    AnalyticsWrapper::LogDesignEvent("Fail:HomeClk:" + playedLevel());
    ScreenFlow::LoadMainMenu(engine());
}

// A player who lost may want a faster ship; a button that did nothing would look broken.
void FailurePanel::OnChangeVehicle() {
    // The flag must be set before the menu is loaded, since it is the only thing that sets this
    // path apart from OnMenu.
    GameConstants::OpenVehicleSelection = true;
    ScreenFlow::LoadMainMenu(engine());
}

void FailurePanel::OnCollectGold() {
    AnalyticsWrapper::LogDesignEvent("Fail:CollectGold:Clk");
    if (!ScreenFlow::IsRewardedVideoReady(engine(), false)) {
        if (adNotAvailablePanel) adNotAvailablePanel->setActive(true);
        return;
    }
    // The callback captures nothing and looks the wallet up when it runs, so it does not depend on
    // this panel still existing. GoldPerVideo is static and needs no capture.
    ScreenFlow::ShowRewardedVideo(*this, [] {
        if (VirtualCurrency* wallet = VirtualCurrency::instance.get()) wallet->AddCurrency(CurrencyTypeEnum::GOLD, GoldPerVideo);
    });
}

} // namespace hr
