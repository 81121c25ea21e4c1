/*
 * Loads the GameOver scene over a settings file of its own and checks what a finished race stores,
 * pays and shows, and where the buttons lead. The fixture first starts the engine with its ads,
 * purchase and game services; showResult then writes a race's outcome into the static
 * GameConstants, loads the scene and closes an ad if one is up. Results are read from the texts on
 * screen, from those statics, from the engine's settings or from a second store opened on the same
 * file. The statics are shared by the whole process, so the fixture calls their resets when a test
 * ends.
 */
#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/GlyphMetrics.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/data/GameServices.h"
#include "game/menus/MySoundManager.h"
#include "game/screens/SuccessPanel.h"
#include "support/EngineOnDisk.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace hr {
namespace {
namespace fs = std::filesystem;

// The defaults describe a won race, so a test names only what differs: {} is the plain win and
// {.level = 4} the same win on level 4. Designated initialisers must follow the order of these
// fields.
struct Race {
    int region = 1;
    int level = 2;
    float seconds = 100.5f;
    int position = 2;
    GameOverStatus result = GameOverStatus::Success;
    // Good enough that the Next button is not held up by the ship recommendation; the test of that
    // panel picks a weaker one.
    int ship = 6;
};

// The result scene as the game builds it, over the run's services (ads filling every request,
// purchases completing), on a settings file of its own: what a player sees after a race.
class ResultScreensTest : public ::testing::Test {
protected:
    // The ads mode is a parameter so that a derived fixture can run the same set-up with another
    // one.
    explicit ResultScreensTest(const char* adsMode = "fill") {
        // These settings are static and may carry over from an earlier test, so they are reset
        // before the services start and again in the destructor.
        MediationSettings::ResetToInitialValues();
        engine.platform().setScreenSize(1920, 1080);
        registerContent(engine, std::make_shared<ControllerSceneSettings>());
        createGameManager(engine);
        createSoundManager(engine);
        EXPECT_TRUE(startAdsService(engine, adsMode));
        EXPECT_TRUE(startPurchaseService(engine, "ok", {}));
        createGameServices(engine).InitialiseAds(true);
        frames(240); // the ads service starts and its first ads load
    }
    ~ResultScreensTest() override {
        MediationSettings::ResetToInitialValues();
        GameConstants::ResetGamePlayVariables();
    }

    void showResult(const Race& race) {
        GameConstants::SelectedRegionIndex = race.region;
        GameConstants::SelectedLevelIndex = race.level;
        GameConstants::SelectedVehicleIndex = race.ship;
        // The time is handed over twice, as a number and as text. The text stays 01:40.50, which
        // is 100.5 seconds, even when a test passes another number, so only a default race may be
        // checked against TimeText.
        GameConstants::timeElapsedInSeconds = race.seconds;
        GameConstants::timeElapsed = "01:40.50";
        GameConstants::wonPosition = race.position;
        GameConstants::GameOverValue = race.result;
        ASSERT_TRUE(engine.scenes().load("GameOver"));
        frames(3);
        closeAd(); // the interstitial of a won race
    }
    void frames(int count) { engine.runFrames(count); }
    // Half a frame is added before the cast cuts off the fraction, so the count is rounded: 8.5
    // seconds give 510.5 and run 510 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // shown() takes whatever this search returns as visible, so it depends on the second argument
    // given here; text() searches without it.
    Node* find(const char* path) { return engine.scenes().findPath(path, false); }
    bool shown(const char* path) { return find(path) != nullptr; }
    bool click(const char* path) {
        Node* node = find(path);
        return node && engine.ui().click(*node);
    }
    std::string text(const char* path) {
        Node* node = engine.scenes().findPath(path);
        // A missing label gives a text that matches no expectation, so the test fails with a
        // readable message and not on a null pointer.
        return node ? node->getComponent<Text>()->text() : "<missing>";
    }
    void closeAd() {
        // Not every result brings up an ad, so finding none is no failure.
        if (!shown("AdOverlay")) return;
        seconds(8.5); // long enough for any ad of the service to be closable and a video to pay
        EXPECT_TRUE(click("AdOverlay/CloseButton"));
        frames(2);
    }
    // The fallback is -1, which tells a key that was never written from one that holds 0.
    int stored(const char* key) { return engine.settings().getInt(key, -1); }

    // The order matters: the file's path is built from the directory and the engine from the file.
    // Destruction runs in reverse, so the engine is gone before the directory object is.
    TempDir temp;
    fs::path file = temp.path / "settings.db";
    Engine engine{settingsIn(file)};
};

TEST_F(ResultScreensTest, AWinIsRecordedPaidAndShownOnItsFirstFrame) {
    LogCapture log;
    showResult({});
    // A second store on the same file sees only what has been written out, not what the running
    // engine merely holds in memory.
    const SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.getInt("UnlockedLevelId_R1L2", 0), 1);
    EXPECT_EQ(onDisk.getInt("UnlockedLevelOfRegion_R1", 0), 3);
    // The wallet starts with 1000 cash and 5 gold, as the lost race below also shows. The win adds
    // the 500 and 50 that the panel displays, giving 1500 and 55.
    EXPECT_EQ(onDisk.getInt("CASH", 0), 1500);
    EXPECT_EQ(onDisk.getInt("GOLD", 0), 55);
    EXPECT_FLOAT_EQ(onDisk.getFloat("BestTimeOfLevel_R1L2", 0), 100.5f);
    EXPECT_EQ(GameConstants::SelectedRegionIndex, 1);
    // Recording the win has already moved the selection from level 2 to level 3, which is the
    // level that Next will race.
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 3);
    EXPECT_EQ(text("SuccessPanel/CashText"), "500");
    EXPECT_EQ(text("SuccessPanel/GoldText"), "50");
    EXPECT_EQ(text("DoubleRewardAdButton/DoubleCashText"), "1000");
    EXPECT_EQ(text("SuccessPanel/TimeText"), "01:40.50");
    EXPECT_EQ(text("SuccessPanel/BestTimeText"), "01:40.50");
    EXPECT_EQ(text("SuccessPanel/PositionText"), "2");
    EXPECT_EQ(text("CashCurrencyText"), "1500") << "the balance strip follows the wallet";
    EXPECT_TRUE(log.contains("{Success_R1L2 }"));
}

// Found by playing: "CASH TO 1000" sat left of its button's centre, the caption being the longer half.
TEST_F(ResultScreensTest, TheDoubleRewardOfferReadsAsOnePhraseCentredOnItsButton) {
    showResult({});
    const GlyphMetrics& metrics = engine.ui().glyphMetrics();
    // Where a label's glyphs are drawn, in screen pixels: its first line's left and right ends.
    const auto glyphSpan = [&metrics](const Node& node) {
        const Text& label = *node.getComponent<Text>();
        const TextBox box = label.box(screenLayout(node));
        const TextLayout& laidOut = label.laidOut(box, metrics);
        EXPECT_FLOAT_EQ(laidOut.scale, 1) << node.name() << " shown at its own size";
        const float left = laidOut.lines.empty() ? 0 : laidOut.lineStart(box, laidOut.lines[0]);
        return std::pair{left, left + (laidOut.lines.empty() ? 0 : laidOut.lines[0].width)};
    };
    // A figure of four digits and one of six, so the phrase must be centred afresh as its width
    // changes. The frame after setText lets the button lay itself out again.
    for (const char* figure : {"1000", "250000"}) {
        ASSERT_TRUE(shown("Ad_CollectGoldPanel/DoubleRewardAdButton/DoubleCashText"));
        find("DoubleRewardAdButton/DoubleCashText")->getComponent<Text>()->setText(figure);
        frames(1);
        const auto [captionLeft, captionRight] = glyphSpan(*find("DoubleRewardAdButton/Caption"));
        const auto [figureLeft, figureRight] = glyphSpan(*find("DoubleRewardAdButton/DoubleCashText"));
        const float centre = screenLayout(*find("Ad_CollectGoldPanel/DoubleRewardAdButton")).rect.centre().x;
        EXPECT_LT(captionRight, figureLeft) << figure << ": the caption comes first";
        // The phrase runs from the caption's left end to the figure's right end: ends at 900 and
        // 1020 have their middle at 960, and that may miss the button's centre by at most 2
        // pixels.
        EXPECT_NEAR(0.5f * (captionLeft + figureRight), centre, 2.0f) << "CASH TO " << figure;
    }
}

TEST_F(ResultScreensTest, WinningTheLastLevelOfARegionOpensTheNextRegionAndTheLastOneWrapsAround) {
    const struct {
        int region, level;
        // Empty means the key is absent. The stored number then goes to 2, while a stored 3 goes
        // to 4 although the region opened next is 2: it grows by one and is not set from the
        // region played. After the last region it stays at 3.
        std::optional<int> unlockedBefore;
        int nextRegion, nextLevel, unlockedAfter;
    } cases[] = {
        {1, 5, std::nullopt, 2, 1, 2},
        {1, 5, 3, 2, 1, 4}, // also when the next region was open before
        {3, 5, 3, 1, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("R{}L{}", c.region, c.level));
        // The cases share one settings file, so the value left by the case before has to go first.
        engine.settings().deleteKey("UnlockedRegion");
        if (c.unlockedBefore) engine.settings().setInt("UnlockedRegion", *c.unlockedBefore);
        showResult({.region = c.region, .level = c.level});
        EXPECT_EQ(GameConstants::SelectedRegionIndex, c.nextRegion);
        EXPECT_EQ(GameConstants::SelectedLevelIndex, c.nextLevel);
        EXPECT_EQ(stored("UnlockedRegion"), c.unlockedAfter);
    }
}

TEST_F(ResultScreensTest, TheBestTimeIsTheFastestWin) {
    const struct {
        float seconds;
        float best;
        const char* shown;
    } wins[] = {{100.5f, 100.5f, "01:40.50"}, {120.25f, 100.5f, "01:40.50"}, {75.25f, 75.25f, "01:15.25"}};
    // The order of the wins matters, as they share one store: 100.5 sets the record, 120.25 leaves
    // it alone and 75.25 beats it. The last is shown as 01:15.25, one minute and 15.25 seconds.
    for (const auto& win : wins) {
        showResult({.seconds = win.seconds});
        EXPECT_FLOAT_EQ(engine.settings().getFloat("BestTimeOfLevel_R1L2", 0), win.best);
        EXPECT_EQ(text("SuccessPanel/BestTimeText"), win.shown);
    }
}

TEST_F(ResultScreensTest, ALostRacePaysTheConsolationAndOpensNothing) {
    LogCapture log;
    showResult({.level = 4, .position = 6, .result = GameOverStatus::Failure});
    EXPECT_TRUE(shown("FailurePanel"));
    EXPECT_FALSE(shown("SuccessPanel"));
    const SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.getInt("CASH", 0), 1050);
    EXPECT_EQ(onDisk.getInt("GOLD", 0), 5);
    // The keys must be absent altogether, which is stricter than reading 0 through a default.
    EXPECT_FALSE(onDisk.hasKey("UnlockedLevelId_R1L4"));
    EXPECT_FALSE(onDisk.hasKey("UnlockedLevelOfRegion_R1"));
    EXPECT_FALSE(onDisk.hasKey("BestTimeOfLevel_R1L4"));
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 4) << "the lost level is raced again";
    EXPECT_EQ(text("FailurePanel/CashText"), "50");
    EXPECT_EQ(text("FailurePanel/GoldText"), "0");
    EXPECT_EQ(text("FailurePanel/PositionText"), "6");
    EXPECT_TRUE(log.contains("{Fail_R1L4 }"));

    // Each watched video pays 10 gold, and the offer stays.
    for (int video = 1; video <= 2; ++video) {
        ASSERT_TRUE(click("FailurePanel/Ad_CollectGoldPanel/CollectGoldButton"));
        frames(2);
        closeAd();
        frames(150); // the next video loads
        // The race itself paid no gold, so the 5 from the start become 15 after the first video
        // and 25 after the second.
        EXPECT_EQ(stored("GOLD"), 5 + 10 * video);
    }
    ASSERT_TRUE(click("FailurePanel/RestartButton"));
    frames(2);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "GamePlay_Region_1");
}

TEST_F(ResultScreensTest, BoughtOffersAreNotShownAgain) {
    const struct {
        const char* flag;
        bool removeAds, collectGold;
    } cases[] = {{nullptr, true, true}, {"RemoveAds", false, true}, {"UnlockEverything", false, false}};
    for (GameOverStatus result : {GameOverStatus::Success, GameOverStatus::Failure}) {
        const bool won = result == GameOverStatus::Success;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(won ? "success, " : "failure, ") + (c.flag ? c.flag : "nothing bought"));
            // Both flags are cleared for each case because the store is kept across the loop.
            // RemoveAds then hides only its own offer, while UnlockEverything hides the gold offer
            // as well.
            engine.settings().deleteKey("RemoveAds");
            engine.settings().deleteKey("UnlockEverything");
            if (c.flag) engine.settings().setInt(c.flag, 1);
            showResult({.result = result});
            // The two panels use different node names for the same offer, so the path depends on
            // the result.
            EXPECT_EQ(shown(won ? "SuccessPanel/RemoveAdPanel" : "FailurePanel/IAP_RemoveAdsPanel"), c.removeAds);
            EXPECT_EQ(shown(won ? "SuccessPanel/Ad_CollectGoldPanel" : "FailurePanel/Ad_CollectGoldPanel"), c.collectGold);
        }
    }
}

TEST_F(ResultScreensTest, RemoveAdsOnTheResultPanelIsBoughtThroughTheStore) {
    showResult({});
    ASSERT_TRUE(click("SuccessPanel/RemoveAdPanel/RemoveAdsButton"));
    frames(2);
    // Read from the file through a new store, so the purchase has to be written out within the two
    // frames and not just be known to the running game.
    EXPECT_EQ(SettingsStore(file).getInt("RemoveAds", 0), 1);
    EXPECT_EQ(text("RemoveAdsButton/Price"), "$2.99");
}

TEST_F(ResultScreensTest, TheCollectGoldVideoPaysTheRaceRewardOnceMoreAndNextThenOffersTheUnlock) {
    showResult({});
    ASSERT_TRUE(click("Ad_CollectGoldPanel/DoubleRewardAdButton"));
    frames(2);
    closeAd();
    ASSERT_TRUE(shown("RewardPanel"));
    // Going by the values, the first text carries the gold of this race and the second its cash,
    // whatever the node names suggest. They are added once more: 1500 + 500 = 2000 cash and 55 +
    // 50 = 105 gold.
    EXPECT_EQ(text("RewardPanel/coin-award-value-Text"), "50");
    EXPECT_EQ(text("RewardPanel/total-gold-value-Text"), "500");
    EXPECT_EQ(stored("CASH"), 2000);
    EXPECT_EQ(stored("GOLD"), 105);
    ASSERT_TRUE(click("RewardPanel/Options/OK-Button"));
    frames(1);
    EXPECT_FALSE(shown("RewardPanel"));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "GameOver") << "this reward panel only closes";

    // The reward has already been doubled here, so Next skips the double-reward panel and goes
    // straight to the unlock offer.
    ASSERT_TRUE(click("SuccessPanel/NextButton"));
    frames(1);
    EXPECT_TRUE(shown("UnlockEverythingPanel"));
    EXPECT_FALSE(shown("DoubleYourRewardPanel"));
    ASSERT_TRUE(click("UnlockEverythingPanel/ContinueButton"));
    frames(2);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "GamePlay_Region_1");
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 3);
}

// The same screens when the ads network fills nothing.
struct ResultScreensWithoutAdsTest : ResultScreensTest {
    ResultScreensWithoutAdsTest() : ResultScreensTest("nofill") {}
};

TEST_F(ResultScreensWithoutAdsTest, TheVideoOffersSayThereIsNoVideoAndPayNothing) {
    showResult({});
    ASSERT_TRUE(click("Ad_CollectGoldPanel/DoubleRewardAdButton"));
    frames(1);
    ASSERT_TRUE(shown("AdNotAvailablePanel"));
    ASSERT_TRUE(click("AdNotAvailablePanel/GetOkButton"));
    frames(1);
    EXPECT_FALSE(shown("AdNotAvailablePanel"));
    EXPECT_FALSE(shown("UnlockEverythingPanel")) << "only the double-reward step opens the offer from here";
    // Still the 1000 from the start plus the 500 of the win: asking for a video that does not come
    // adds nothing.
    EXPECT_EQ(stored("CASH"), 1500);

    showResult({.result = GameOverStatus::Failure});
    ASSERT_TRUE(click("FailurePanel/Ad_CollectGoldPanel/CollectGoldButton"));
    frames(1);
    EXPECT_TRUE(shown("AdNotAvailablePanel"));
    // The 55 come from the start and the win before. The lost race adds no gold, and a paid video
    // would have made it 65.
    EXPECT_EQ(stored("GOLD"), 55);
}

TEST_F(ResultScreensTest, AWeakerShipThanTheNextLevelRecommendsIsToldBeforeTheDoubleRewardStep) {
    const auto& rewards = GameManager::Instance->GameSettings().levelRewards.LevelReward;
    const int recommended = rewards.at(2).recomendedVehicleId; // entry (next level - 1) after a win of level 2
    // Also keeps the ship below valid: one less than the recommended number must still be at least
    // 1.
    ASSERT_GT(recommended, 1) << "the shipped catalogue recommends a better ship for level 3";
    showResult({.ship = recommended - 1});
    ASSERT_TRUE(click("SuccessPanel/NextButton"));
    frames(1);
    ASSERT_TRUE(shown("SelectRecomendedVehiclePanel"));
    ASSERT_TRUE(click("SelectRecomendedVehiclePanel/ProceedAnywayButton"));
    frames(1);
    EXPECT_TRUE(shown("DoubleYourRewardPanel"));
    // Read one frame after the panel opens, while the countdown still stands at its first value in
    // both texts.
    EXPECT_EQ(text("DoubleYourRewardPanel/StaringText"), "VIDEO AD STARTING IN 10 ...");
    EXPECT_EQ(text("DoubleYourRewardPanel/TimerText"), "10");
}

TEST_F(ResultScreensTest, RestartAfterAWinRacesThePlayedLevelAgain) {
    showResult({.level = 4});
    // The win has moved the selection on to level 5, so Restart has to step back to 4 and not
    // simply race the selected level.
    ASSERT_EQ(GameConstants::SelectedLevelIndex, 5);
    ASSERT_TRUE(click("SuccessPanel/RestartButton"));
    frames(2);
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 4);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "GamePlay_Region_1");
}

TEST_F(ResultScreensTest, TheResultPanelsPlayTheirOwnMusic) {
    for (const char* name : {"LevelCompleteMusic", "LevelFailedMusic"}) {
        // The clips are registered before a result scene loads, so the panels find them by name.
        // Their sound does not matter, since only the name of the clip in the audio source is
        // compared.
        engine.clips().add(name, std::make_shared<AudioClip>(name, 8000, std::vector<float>(800, 0.1f)));
    }
    showResult({});
    EXPECT_EQ(MySoundManager::instance->_audioSource->clip()->name(), "LevelCompleteMusic");
    showResult({.result = GameOverStatus::Failure});
    EXPECT_EQ(MySoundManager::instance->_audioSource->clip()->name(), "LevelFailedMusic");
}

// Killed at once after the win was recorded, nothing the panel wrote may be lost.
TEST_F(ResultScreensTest, KillingTheGameRightAfterTheWinWasRecordedLosesNothing) {
    // The child gets a copy of the fully started engine and works on the same settings file, while
    // the parent only waits and then reads that file.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        GameConstants::SelectedRegionIndex = 1;
        GameConstants::SelectedLevelIndex = 2;
        GameConstants::timeElapsedInSeconds = 99.75f;
        GameConstants::GameOverValue = GameOverStatus::Success;
        // Loaded directly, because showResult would run several frames and close an ad before the
        // record could be checked.
        engine.scenes().load("GameOver");
        for (int frame = 0; frame < 10; ++frame) {
            engine.frame(1.0f / 60);
            // Asked after every frame, so the kill comes at the end of the first frame in which
            // the win counts as recorded.
            const SuccessPanel* panel = engine.scenes().findComponent<SuccessPanel>();
            if (panel && panel->Recorded()) std::raise(SIGKILL); // no destructor, no flush on the way out
        }
        // Reached only when no win was recorded in ten frames. _exit keeps the child from
        // returning into the test runner and going on with the remaining tests.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the two endings apart: the kill shows as a signal, while the exit with code 3 does not
    // and fails here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the win was never recorded";
    const SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.getInt("UnlockedLevelId_R1L2", 0), 1);
    EXPECT_EQ(onDisk.getInt("UnlockedLevelOfRegion_R1", 0), 3);
    EXPECT_FLOAT_EQ(onDisk.getFloat("BestTimeOfLevel_R1L2", 0), 99.75f);
    // The same totals as after an ordinary win, so the reward must be on disk together with the
    // unlocks and the best time.
    EXPECT_EQ(onDisk.getInt("CASH", 0), 1500);
    EXPECT_EQ(onDisk.getInt("GOLD", 0), 55);
}

} // namespace
} // namespace hr
