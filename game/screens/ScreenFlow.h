#pragma once
#include <functional>
#include <string_view>

namespace hr {

class AdsPlugin;
class Component;
class Engine;
class SettingsStore;
struct GameSettings;

/// What the race and result panels share: scene changes, the purchase flags they test, the ad
/// facade and the catalogue.
struct ScreenFlow {
    /// "GamePlay_Region_" + region.
    static bool LoadGamePlay(Engine& engine, int region);
    static bool LoadMainMenu(Engine& engine);
    /// The next race of the moved-on selection, with the success screen's two design events.
    static void StartNextRace(Engine& engine);

    static bool IsSet(const SettingsStore& store, const char* flag);
    /// The ad facade, or null when the run has none (every rewarded offer then says no video).
    static AdsPlugin* Ads(Engine& engine);
    /// Whether a rewarded video can be shown now; false without a facade.
    static bool IsRewardedVideoReady(Engine& engine, bool checkAnyRewardedAdAvailable);
    /// Shows the rewarded video (check IsRewardedVideoReady first). When it closes, `onRewarded` runs
    /// if it was watched to the end and `owner` still exists; the next video is requested either way.
    static void ShowRewardedVideo(Component& owner, std::function<void()> onRewarded);
    /// GameDB's catalogue, else the game manager's; null when neither is registered.
    static const GameSettings* Catalogue();
};

} // namespace hr
