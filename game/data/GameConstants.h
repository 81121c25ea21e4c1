#pragma once
#include "game/data/GameOverStatus.h"

#include <string>

namespace hr {

/// Settings-store key names and the variables that carry state from one scene to the next.
struct GameConstants {
    using GameOverStatus = hr::GameOverStatus;

    // Key names; level, region and ship keys append the numbers (see LevelProgress).
    static constexpr const char* P_LastSelectedVehicleIndex = "LastSelectedVehicle";
    static constexpr const char* P_TutorialShown = "TutorialShown";
    static constexpr const char* P_UnlockedRegion = "UnlockedRegion";
    static constexpr const char* P_UnlockedLevelId_ = "UnlockedLevelId_";
    static constexpr const char* P_UnlockedVehicleId_V = "UnlockedVehicleId_V";
    static constexpr const char* P_UnlockedLevelOfRegion = "UnlockedLevelOfRegion_";
    static constexpr const char* P_LastLevelUpFillValue = "LastLevelUpFillValue"; // reserved
    static constexpr const char* P_CuerrentXPLevel = "CurrentXPLevel";            // reserved
    static constexpr const char* P_BestTimeLevel_ = "BestTimeOfLevel_";
    static constexpr const char* P_RemoveAds = "RemoveAds";
    static constexpr const char* P_UnlockAllLevels = "UnlockAllLevels";
    static constexpr const char* P_UnlockEverything = "UnlockEverything";
    static constexpr const char* P_UnlockAllCars = "UnlockAllWeapons";
    // The wallet stores each balance under the name of its currency value.
    static constexpr const char* P_Cash = "CASH";
    static constexpr const char* P_Gold = "GOLD";

    // Keys other screens and the ad plugin own but share through the store.
    static constexpr const char* P_Currency = "Currency";
    static constexpr const char* P_TermsShown = "TermsShown";
    static constexpr const char* P_UserConsent = "userConsent";
    static constexpr const char* P_Completed_ = "completed_";
    static constexpr const char* P_Stars_ = "stars_";
    static constexpr const char* P_Count = "Count";
    static constexpr const char* P_CrossPromotionInterstitialShowCount = "CrossPromotionInterstitialShowCount";

    // Cross-scene variables: live for the whole run, never persisted.
    inline static bool cameFromTutorialSuccessPanel = false; // reserved
    inline static int StoreClickId = 1;                      // 1 cash, 2 gold, 3 special offers
    inline static int SelectedVehicleIndex = 1;              // ship number, 1-based
    inline static int SelectedLevelIndex = 1;                // level within the selected region
    inline static int SelectedRegionIndex = 1;
    inline static bool OpenVehicleSelection = false;
    inline static int collectedCoins = 0;
    inline static int wonPosition = 0;
    inline static std::string timeElapsed;
    inline static float timeElapsedInSeconds = 0;
    inline static GameOverStatus GameOverValue = GameOverStatus::None;

    /// Clears the results of the last race.
    static void ResetGamePlayVariables() {
        collectedCoins = 0;
        wonPosition = 0;
        timeElapsed.clear();
        timeElapsedInSeconds = 0;
        GameOverValue = GameOverStatus::None;
    }
};

} // namespace hr
