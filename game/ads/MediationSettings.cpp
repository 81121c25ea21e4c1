/*
 * Fills the shared ad settings from a JSON file and puts them back to their starting values. One
 * table of names and field pointers drives both reading and clearing, so the two cover the same
 * fields. Loading ends with the identifiers read from the file or, on a read or parse failure,
 * with all of the table's fields empty.
 */
#include "game/ads/MediationSettings.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace hr {
namespace {

using Setting = std::pair<const char*, std::string*>;

// The ad unit identifiers that are publisher account settings, by their name in the file.
std::array<Setting, 15> accountSettings() {
    using M = MediationSettings;
    // The array size must equal the number of rows: with fewer rows the spare entries would hold
    // null pointers, which both loops dereference.
    return {{{"applicationId", &M::applicationId},
             {"openAdId", &M::openAdId},
             {"adaptiveBannerAdUnitId", &M::adaptiveBannerAdUnitId},
             {"rectangleAdUnitId", &M::rectangleAdUnitId},
             {"rewardedVideoId", &M::rewardedVideoId},
             {"rewardedInterstitialId", &M::rewardedInterstitialId},
             {"interstitialId_AfterMM", &M::interstitialId_AfterMM},
             {"interstitialId_Selection", &M::interstitialId_Selection},
             {"interstitialId_LevelComplete", &M::interstitialId_LevelComplete},
             {"interstitialId_LevelFail", &M::interstitialId_LevelFail},
             {"interstitialId_LevelPause", &M::interstitialId_LevelPause},
             {"interstitialId_GameExit", &M::interstitialId_GameExit},
             {"interstitialId_StaticCP1", &M::interstitialId_StaticCP1},
             {"interstitialId_StaticCP2", &M::interstitialId_StaticCP2},
             {"nativeAdUnitId", &M::nativeAdUnitId}}};
}

void clearAccountSettings() {
    for (auto& [name, field] : accountSettings()) field->clear();
}

} // namespace

bool MediationSettings::LoadAccountSettings(const std::filesystem::path& adsFile) {
    // Emptied first, so a file that cannot be read leaves no identifiers from an earlier load.
    clearAccountSettings();
    nlohmann::json file;
    std::string error;
    if (!readJsonFile(adsFile, file, error)) {
        Log::error("MediationSettings: cannot use {} ({}); no ad unit is set, so no ad will load", adsFile.string(), error);
        return false;
    }
    try {
        // Throws when "account" is absent, which ends in the catch below like any other damage.
        const nlohmann::json& account = file.at("account");
        for (auto& [name, field] : accountSettings()) {
            // A missing name costs a warning and the load still succeeds, but a value that is not
            // a string throws and rejects the whole file.
            if (account.contains(name)) *field = account.at(name).get<std::string>();
            else Log::warn("MediationSettings: {} has no account setting \"{}\"; it stays empty", adsFile.string(), name);
        }
        return true;
    } catch (const nlohmann::json::exception& problem) {
        // Rows before the bad one are already assigned; if the third value is a number, the first
        // two must be emptied again.
        clearAccountSettings();
        Log::error("MediationSettings: {} is damaged ({}); no ad unit is set, so no ad will load", adsFile.string(),
                   problem.what());
        return false;
    }
}

void MediationSettings::ResetToInitialValues() {
    clearAccountSettings();
    removeAdsPrefKey = GameConstants::P_RemoveAds;
    testDeviceIdForAds.clear();
    bannerRefreshRate = 1;
    smartBannerAdUnitId.clear();
    simpleBannerAdUnitId.clear();
    // The floor lists are reset to three empty entries rather than cleared, so indexes 0 to 2 stay
    // valid.
    flr_InterstitialIds = {"", "", ""};
    flr_SimpleBannerIds = {"", "", ""};
    flr_RectangleIds = {"", "", ""};
    adaptiveBannerAdPosition = AdPosition::Bottom;
    rectangleAdPosition = AdPosition::Bottom;
    userConsent = true;
    adsPluginInitialized = false;
    hideAds = false;
    pluginLogsEnabled = false;
    shouldShowOpenAd = true;
    flrModeEnabled_Banner = false;
    flrModeEnabled_Interstitial = false;
}

} // namespace hr
