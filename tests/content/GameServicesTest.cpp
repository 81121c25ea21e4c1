/*
 * Checks the services that live as long as the game: when they start, that they survive scene
 * changes, and when their data reaches the disk. The fixture registers content and the game
 * manager but leaves ads, purchases and createGameServices to each test, because the first two
 * must be started before the services that use them. Disk checks open the settings file a second
 * time, so a value still held in the engine's memory does not count.
 */
#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameDB.h"
#include "game/data/GameServices.h"

#include "support/EngineOnDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace hr {
namespace {
namespace fs = std::filesystem;

// The game's start-up as the program does it, on a settings file in a fresh folder.
struct GameServicesTest : ::testing::Test {
    // MediationSettings is static and keeps what an earlier test wrote, so it is reset before the
    // game starts and again in the destructor.
    GameServicesTest() {
        MediationSettings::ResetToInitialValues();
        registerContent(engine, std::make_shared<ControllerSceneSettings>());
        createGameManager(engine);
    }
    ~GameServicesTest() override { MediationSettings::ResetToInitialValues(); }

    // Opens a store of its own on the file, apart from the engine's; -1 means that the key has not
    // been written.
    int onDisk(const char* key) const { return SettingsStore(file).getInt(key, -1); }

    // The order matters: file needs temp, and engine needs file. Destruction runs backwards, so
    // the engine is gone before its folder is removed.
    TempDir temp;
    fs::path file = temp.path / "settings.db";
    Engine engine{settingsIn(file)};
};

TEST_F(GameServicesTest, TheServicesAreCreatedOnceAndOutliveEverySceneChange) {
    ASSERT_TRUE(startAdsService(engine, "fill"));
    GameServices& services = createGameServices(engine);
    // Addresses are compared here and after each scene change, so services created anew would be
    // noticed even if they held equal data.
    ASSERT_EQ(GameServices::instance.get(), &services);
    EXPECT_EQ(GameDB::instance.get(), services.gameDB.get());
    EXPECT_EQ(AdsPlugin::Instance(engine), services.adsPlugin.get());
    EXPECT_FALSE(services.gameDB->GameSettings().regionAndLevels.empty()) << "the grants hand out the catalogue";

    for (const char* scene : {"GamePlay_Region_2", "GameOver", "GamePlay_Region_1"}) {
        ASSERT_TRUE(engine.scenes().load(scene));
        // The load is carried out at the end of the first frame; the second runs in the new scene.
        engine.runFrames(2);
        EXPECT_EQ(GameServices::instance.get(), &services) << scene;
        EXPECT_EQ(GameDB::instance.get(), services.gameDB.get()) << scene;
        EXPECT_EQ(AdsPlugin::Instance(engine), services.adsPlugin.get()) << scene;
    }
}

TEST_F(GameServicesTest, TheAdPluginStartsOnceWithTheFirstConsentAnswer) {
    ASSERT_TRUE(startAdsService(engine, "fill"));
    GameServices& services = createGameServices(engine);
    engine.runFrames(60);
    EXPECT_FALSE(MediationSettings::adsPluginInitialized) << "nothing starts before the answer";
    // The two answers differ on purpose: had the second call taken effect, userConsent would be
    // true at the end.
    services.InitialiseAds(false);
    services.InitialiseAds(true);
    engine.runFrames(120);
    EXPECT_TRUE(MediationSettings::adsPluginInitialized);
    EXPECT_FALSE(MediationSettings::userConsent) << "a second call changes nothing";
}

TEST_F(GameServicesTest, WithoutAnAdsServiceTheServicesStillStartAndAdsStayEmpty) {
    // No ads service is started before this call, so the plugin has to cope without one.
    GameServices& services = createGameServices(engine);
    services.InitialiseAds(true);
    engine.runFrames(120);
    ASSERT_NE(services.adsPlugin.get(), nullptr);
    EXPECT_FALSE(services.adsPlugin->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, true));
}

TEST_F(GameServicesTest, WhatAScenePutInTheStoreIsOnDiskAfterTheNextSceneChange) {
    createGameServices(engine);
    ASSERT_TRUE(engine.scenes().load("GameOver"));
    engine.runFrames(2);
    engine.settings().setInt("WrittenInTheResultScene", 7);
    // The value is still in memory alone; this check makes the one after the scene change
    // meaningful.
    EXPECT_EQ(onDisk("WrittenInTheResultScene"), -1);
    ASSERT_TRUE(engine.scenes().load("GamePlay_Region_1"));
    engine.runFrames(2); // the load happens at the end of the first frame
    EXPECT_EQ(onDisk("WrittenInTheResultScene"), 7);
}

TEST_F(GameServicesTest, EveryPaidUnlockIsOnDiskAsSoonAsItIsGranted) {
    GameDB& db = *createGameServices(engine).gameDB;
    // Pairs each grant method with the settings key it must set to 1.
    const struct {
        void (GameDB::*grant)();
        const char* flag;
    } grants[] = {{&GameDB::OnCompleteRemoveAds, "RemoveAds"},
                  {&GameDB::OnCompleteAllCars, "UnlockAllWeapons"},
                  {&GameDB::OnCompleteAllLevels, "UnlockAllLevels"},
                  {&GameDB::OnCompleteAllGame, "UnlockEverything"}};
    for (const auto& g : grants) {
        (db.*g.grant)();
        // No frame runs between the grant and this check, so the grant itself has to write to disk
        // and cannot wait for a scene change.
        EXPECT_EQ(onDisk(g.flag), 1) << g.flag;
    }
}

TEST_F(GameServicesTest, OwnedUnlocksComeBackToAFreshSettingsStoreAtStart) {
    {
        // The block closes the stream, so the purchase account is complete before the purchase
        // service is given its path.
        std::ofstream(temp.path / "purchases.json") << R"({"owned": ["unlock_everything", "remove_ads"]})";
    }
    engine.settings().setInt("RemoveAds", 1); // still there: granted again it would only log again
    ASSERT_TRUE(startPurchaseService(engine, "ask", temp.path / "purchases.json"));
    // Starts before the services are created, so that the restore messages are caught.
    LogCapture log;
    createGameServices(engine);
    engine.runFrames(2);
    // The account owns two products but four flags are expected: unlock_everything also brings the
    // ships and the levels.
    for (const char* flag : {"UnlockEverything", "RemoveAds", "UnlockAllWeapons", "UnlockAllLevels"}) {
        EXPECT_EQ(onDisk(flag), 1) << flag;
    }
    EXPECT_TRUE(log.contains("restoring \"unlock_everything\""));
    // Its flag was set beforehand, so this product is skipped although the account owns it.
    EXPECT_FALSE(log.contains("restoring \"remove_ads\""));
}

TEST_F(GameServicesTest, AnUnknownPurchaseModeIsRefused) {
    LogCapture log;
    EXPECT_FALSE(startPurchaseService(engine, "maybe", {}));
    // The log has to name the refused mode, so that a mistyped value can be recognised.
    EXPECT_TRUE(log.contains("maybe"));
}

} // namespace
} // namespace hr
