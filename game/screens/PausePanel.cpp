/*
 * Ties the engine's sound and clock to the panel's activation and routes its button clicks.
 * Activating the node mutes every audio source and stops time, and deactivating it undoes both, so
 * resuming needs no more than hiding the node. Handlers that leave the scene lift the pause
 * themselves before loading and put it back if the load fails. The skip path runs from the click
 * through a rewarded video to the stored progress and the next race.
 */
#include "game/screens/PausePanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelProgress.h"
#include "game/screens/ScreenFlow.h"

namespace hr {
namespace {

void setActive(const Ref<Button>& button, bool active) {
    if (button) button->node().setActive(active);
}

} // namespace

void PausePanel::onActivated() { Mute(); }

void PausePanel::onDeactivated() { UnMute(); }

void PausePanel::Mute() {
    for (AudioSource* source : allAudioSources(engine())) source->mute = true;
    engine().time().setTimeScale(0);
    ApplyPurchaseCheck();
}

// Sets fixed values and restores no saved state, so a second call, such as onDeactivated after
// OnHome, changes nothing.
void PausePanel::UnMute() {
    for (AudioSource* source : allAudioSources(engine())) source->mute = false;
    engine().time().setTimeScale(1);
}

// Runs on every Mute, so a purchase flag stored since the last opening counts at the next one. The
// unlock-everything flag is tested first because it hides both offers, while the remove-ads flag
// hides just one.
void PausePanel::ApplyPurchaseCheck() {
    const SettingsStore& store = engine().settings();
    if (ScreenFlow::IsSet(store, GameConstants::P_UnlockEverything)) {
        setActive(RemoveAdsBtn, false);
        setActive(SkipLevelBtn, false);
    } else if (ScreenFlow::IsSet(store, GameConstants::P_RemoveAds)) {
        setActive(RemoveAdsBtn, false);
    }
}

void PausePanel::onFirstFrame() {
    // Buttons that are not assigned are skipped, so a layout may leave any of them out.
    auto bind = [this](const Ref<Button>& button, void (PausePanel::*handler)()) {
        if (button) button->onClick->add(*this, [this, handler] { (this->*handler)(); });
    };
    bind(HomeBtn, &PausePanel::OnHome);
    bind(RestartBtn, &PausePanel::OnRestart);
    bind(ResumeBtn, &PausePanel::OnResume);
    // The purchase itself is the button's own purchase offer.
    if (RemoveAdsBtn) RemoveAdsBtn->onClick->add(*this, [] { AnalyticsWrapper::LogDesignEvent("Pause:RemoveAds:Clk"); });
    bind(SkipLevelBtn, &PausePanel::OnSkipLevel);
}

void PausePanel::OnHome() {
    // The time scale belongs to the engine, not the scene, so it is set back to 1 before the menu
    // loads.
    UnMute();
    AnalyticsWrapper::LogDesignEvent("Pause:Home:Clk");
    if (!ScreenFlow::LoadMainMenu(engine())) Mute(); // nowhere to go: the race stays paused
}

void PausePanel::OnRestart() {
    UnMute();
    AnalyticsWrapper::LogDesignEvent("Pause:Restart:Clk");
    // Reloads the active scene by its build index and leaves the selected region and level alone.
    // With no active scene or a failed load the pause is put back.
    const Scene* race = engine().scenes().activeScene();
    if (!race || !engine().scenes().load(race->buildIndex())) Mute();
}

void PausePanel::OnResume() {
    node().setActive(false);
    AnalyticsWrapper::LogDesignEvent("Pause:Resume:Clk");
}

void PausePanel::OnSkipLevel() {
    AnalyticsWrapper::LogDesignEvent("Pause:SkipLevel:Clk");
    if (!ScreenFlow::IsRewardedVideoReady(engine(), true)) {
        if (RewardedVideoNotAvailablePanel) RewardedVideoNotAvailablePanel->setActive(true);
        return;
    }
    ScreenFlow::ShowRewardedVideo(*this, [this] { SkipLevel(); });
}

// A skipped level counts as won: the next one opens and starts, with no reward and no result panel.
void PausePanel::SkipLevel() {
    const GameSettings* catalogue = ScreenFlow::Catalogue();
    if (!catalogue) {
        Log::error("PausePanel: no catalogue to find the next level in; the level is not skipped");
        return;
    }
    SettingsStore& store = engine().settings();
    // The order matters: the win is stored for the current selection before that selection moves
    // on, and the region is read again afterwards so that the loaded scene follows the move.
    LevelProgress::MarkLevelWon(store, GameConstants::SelectedRegionIndex, GameConstants::SelectedLevelIndex);
    LevelProgress::MoveSelectionOn(store, catalogue->regionAndLevels);
    ScreenFlow::LoadGamePlay(engine(), GameConstants::SelectedRegionIndex);
}

} // namespace hr
