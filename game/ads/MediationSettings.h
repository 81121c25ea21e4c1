#pragma once
#include "game/data/GameConstants.h"
#include "services/ads_platform/AdTypes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hr {

/// The ad plugin's class-wide settings: ad unit identifiers per placement, banner positions,
/// consent, the remove-ads state and the mode switches. Never saved.
struct MediationSettings {
    inline static std::string removeAdsPrefKey = GameConstants::P_RemoveAds;
    inline static std::string testDeviceIdForAds;
    inline static std::string applicationId;
    inline static std::string openAdId;
    inline static int bannerRefreshRate = 1;
    inline static std::string smartBannerAdUnitId;
    inline static std::string simpleBannerAdUnitId;
    inline static std::string adaptiveBannerAdUnitId;
    inline static std::string rectangleAdUnitId;
    inline static std::string rewardedVideoId;
    inline static std::string rewardedInterstitialId;
    inline static std::string interstitialId_AfterMM;
    inline static std::string interstitialId_Selection;
    inline static std::string interstitialId_LevelComplete;
    inline static std::string interstitialId_LevelFail;
    inline static std::string interstitialId_LevelPause;
    inline static std::string interstitialId_GameExit;
    inline static std::string interstitialId_StaticCP1;
    inline static std::string interstitialId_StaticCP2;
    inline static std::vector<std::string> flr_InterstitialIds{"", "", ""};
    inline static std::vector<std::string> flr_SimpleBannerIds{"", "", ""};
    inline static std::vector<std::string> flr_RectangleIds{"", "", ""};
    inline static std::string nativeAdUnitId;
    inline static AdPosition adaptiveBannerAdPosition = AdPosition::Bottom;
    inline static AdPosition rectangleAdPosition = AdPosition::Bottom;
    inline static bool userConsent = true;
    inline static bool adsPluginInitialized = false;
    inline static bool hideAds = false;
    inline static bool pluginLogsEnabled = false;
    inline static bool shouldShowOpenAd = true;
    inline static bool flrModeEnabled_Banner = false;
    inline static bool flrModeEnabled_Interstitial = false;

    /// Reads the publisher account settings (the ad unit identifiers) from the "account" object of
    /// content/data/ads.json. A missing or damaged file is logged and leaves the identifiers empty,
    /// so no ad loads; false then.
    static bool LoadAccountSettings(const std::filesystem::path& adsFile);

    /// Every field back to its value at first use, account settings emptied; for a fresh run.
    static void ResetToInitialValues();
};

} // namespace hr
