/*
 * Gathers stateless helpers that turn the selected region into a scene load, read stored flags and
 * wrap the ad facade. Panels ask whether a video is ready, then show it with a callback that pays
 * the reward. The scene loaders pass on the load's result, so a caller can undo its preparations
 * on failure.
 */
#include "game/screens/ScreenFlow.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/data/GameDB.h"
#include "game/data/GameManager.h"
#include "game/data/LevelProgress.h"

#include <fmt/format.h>

namespace hr {

bool ScreenFlow::LoadGamePlay(Engine& engine, int region) {
    return engine.scenes().load(fmt::format("GamePlay_Region_{}", region));
}

bool ScreenFlow::LoadMainMenu(Engine& engine) { return engine.scenes().load("MainMenu"); }

// Reads the selection as it stands, so it must already have been moved on to the next level.
void ScreenFlow::StartNextRace(Engine& engine) {
    const int region = GameConstants::SelectedRegionIndex;
    AnalyticsWrapper::LogDesignEvent("Success:NextClk:GamePlay:Started");
    AnalyticsWrapper::LogDesignEvent("Success:NextClk:" + LevelProgress::LevelId(region, GameConstants::SelectedLevelIndex));
    LoadGamePlay(engine, region);
}

// A flag that was never stored reads as 0, and values other than 1 count as not set.
bool ScreenFlow::IsSet(const SettingsStore& store, const char* flag) { return store.getInt(flag, 0) == 1; }

AdsPlugin* ScreenFlow::Ads(Engine& engine) { return AdsPlugin::Instance(engine); }

bool ScreenFlow::IsRewardedVideoReady(Engine& engine, bool checkAnyRewardedAdAvailable) {
    AdsPlugin* ads = Ads(engine);
    return ads && ads->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, checkAnyRewardedAdAvailable);
}

void ScreenFlow::ShowRewardedVideo(Component& owner, std::function<void()> onRewarded) {
    Engine& engine = owner.engine();
    AdsPlugin* ads = Ads(engine);
    // Without a facade the callback is dropped and nothing is paid.
    if (!ads) return;
    // The owner is held through a Ref that is tested when the video closes, because its scene may
    // be gone by then. The engine is captured by plain reference and must outlive the video.
    ads->ShowRewardedVideo(MediationSettings::rewardedVideoId,
                           [&engine, self = Ref<Component>(&owner), onRewarded = std::move(onRewarded)](
                               const std::string&, bool rewarded) {
                               if (rewarded && self && onRewarded) onRewarded();
                               if (AdsPlugin* plugin = Ads(engine)) plugin->LoadRewardedVideoAd(MediationSettings::rewardedVideoId);
                           });
}

const GameSettings* ScreenFlow::Catalogue() {
    if (GameDB::instance) return &GameDB::instance->GameSettings();
    if (GameManager::Instance) return &GameManager::Instance->GameSettings();
    return nullptr;
}

} // namespace hr
