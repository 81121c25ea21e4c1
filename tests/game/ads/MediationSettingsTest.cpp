/*
 * Checks how the account settings are read from JSON: the shipped file, an unreadable or absent
 * one, and one with entries left out. The settings are static values shared by the whole program,
 * so the fixture resets them around each test. A file that cannot be read makes the load return
 * false and clears old identifiers, while a missing entry only leaves that identifier empty and is
 * logged by name.
 */
#include "game/ads/MediationSettings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hr {
namespace {

// Points into the source tree, so the test reads the file that ships and not a copy made for
// testing.
const std::filesystem::path shippedAdsFile = std::filesystem::path(HOVERRACE_SOURCE_CONTENT_DIR) / "data" / "ads.json";

class MediationSettingsFile : public ::testing::Test {
protected:
    void SetUp() override { MediationSettings::ResetToInitialValues(); }
    // Resets afterwards as well, so tests from other files in the same program do not inherit
    // identifiers loaded here.
    void TearDown() override { MediationSettings::ResetToInitialValues(); }
};

TEST_F(MediationSettingsFile, TheShippedAccountGivesEveryPlacementAnIdentifierWithThreeSharedInterstitials) {
    ASSERT_TRUE(MediationSettings::LoadAccountSettings(shippedAdsFile));
    using M = MediationSettings;
    // Pointers let one loop check the settings themselves without copying them; the placements
    // that share an identifier are compared separately below.
    for (const std::string* id : {&M::openAdId, &M::adaptiveBannerAdUnitId, &M::rectangleAdUnitId, &M::rewardedVideoId,
                                  &M::rewardedInterstitialId, &M::interstitialId_AfterMM, &M::interstitialId_LevelComplete,
                                  &M::interstitialId_StaticCP1}) {
        EXPECT_FALSE(id->empty());
    }
    // Placements that share an identifier share one interstitial object.
    EXPECT_EQ(M::interstitialId_Selection, M::interstitialId_AfterMM);
    EXPECT_EQ(M::interstitialId_GameExit, M::interstitialId_AfterMM);
    EXPECT_EQ(M::interstitialId_LevelFail, M::interstitialId_LevelComplete);
    EXPECT_EQ(M::interstitialId_LevelPause, M::interstitialId_LevelComplete);
    EXPECT_EQ(M::interstitialId_StaticCP2, M::interstitialId_StaticCP1);
    EXPECT_NE(M::interstitialId_AfterMM, M::interstitialId_LevelComplete);
    EXPECT_NE(M::interstitialId_AfterMM, M::interstitialId_StaticCP1);
    EXPECT_NE(M::interstitialId_LevelComplete, M::interstitialId_StaticCP1);
    // Not account settings: they keep their initial values.
    EXPECT_TRUE(M::simpleBannerAdUnitId.empty());
    EXPECT_EQ(M::flr_InterstitialIds, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(M::removeAdsPrefKey, "RemoveAds");
    EXPECT_EQ(M::adaptiveBannerAdPosition, AdPosition::Bottom);
}

TEST_F(MediationSettingsFile, ADamagedOrMissingFileLeavesEveryIdentifierEmpty) {
    const std::filesystem::path damaged = std::filesystem::temp_directory_path() / "hoverrace-ads-damaged.json";
    // The text breaks off inside the object, so it cannot be parsed. The temporary stream closes
    // at the end of the statement, which writes the file out before it is loaded.
    std::ofstream(damaged) << "{ \"account\": { \"openAdId\": 12 ";
    for (const std::filesystem::path& file : {damaged, damaged.parent_path() / "hoverrace-no-such-ads.json"}) {
        // Planted so that the check below tells a cleared setting from one that was never touched.
        MediationSettings::rewardedVideoId = "left over";
        // Created anew for each file, so the count of one error applies to that file alone.
        LogCapture capture;
        EXPECT_FALSE(MediationSettings::LoadAccountSettings(file));
        EXPECT_TRUE(MediationSettings::rewardedVideoId.empty()) << file;
        EXPECT_EQ(capture.count(LogLevel::Error), 1) << file;
    }
    std::filesystem::remove(damaged);
}

TEST_F(MediationSettingsFile, AMissingEntryIsNamedAndLeftEmpty) {
    const std::filesystem::path partial = std::filesystem::temp_directory_path() / "hoverrace-ads-partial.json";
    std::ofstream(partial) << R"({ "account": { "openAdId": "open" } })";
    LogCapture capture;
    // A missing entry does not fail the load: callers get true and have to cope with identifiers
    // that are empty.
    EXPECT_TRUE(MediationSettings::LoadAccountSettings(partial));
    EXPECT_EQ(MediationSettings::openAdId, "open");
    EXPECT_TRUE(MediationSettings::rewardedVideoId.empty());
    EXPECT_TRUE(capture.contains("no account setting \"rewardedVideoId\""));
    std::filesystem::remove(partial);
}

} // namespace
} // namespace hr
