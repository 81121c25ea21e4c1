// Skipping the fly-by and pausing at any moment, on the real gameplay scene, level and controls.
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/ControllerUiManager.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/race/StartingPoint.h"
#include "game/race/Timer.h"
#include "game/vehicles/Player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace hr {
namespace {

// Spans in the tests are counted in frames of this length, so 60 * 5 frames is five seconds of
// race time, however fast the machine runs them.
constexpr float kFrameTime = 1.0f / 60.0f;

// The order in the constructor matters: content is registered and the managers created before the
// session starts. With closeObjectivePanel true the session presses OK on the objective panel
// itself; with false the panel stays up until a test clicks it.
struct Race {
    explicit Race(bool closeObjectivePanel) : session(engine, {1, 1, 1, false, closeObjectivePanel}) {
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        createSoundManager(engine);
        EXPECT_TRUE(session.start());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) session.frame(kFrameTime);
    }
    // The condition is tested before each frame, so one that already holds costs no frames, and
    // once more at the end, so the last frame counts too. It may run thousands of times and must
    // not change the race. The default limit of 60 * 60 frames is one minute.
    bool runUntil(const std::function<bool()>& done, int most = 60 * 60) {
        for (int i = 0; i < most && !done(); ++i) session.frame(kFrameTime);
        return done();
    }
    // Runs two frames, one with the key down and one with it up, so that a second tap of the same
    // key is a new press and not a held one.
    void tapKey(const char* key) {
        engine.input().setKey(key, true);
        frames(1);
        engine.input().setKey(key, false);
        frames(1);
    }
    // A path that leads to no node reads as inactive, so callers can ask before the scene has
    // built the panel.
    bool active(const char* path) {
        const Node* node = engine.scenes().findPath(path);
        return node && node->activeInHierarchy();
    }
    // The manager, its level and the cut-scene node may each be absent while the scene is still
    // loading; every link is checked, so this can be polled from the first frame.
    bool flyingBy() {
        const GamePlayManager* manager = GamePlayManager::Instance.get();
        return manager && manager->Level() && manager->Level()->cinimatic && manager->Level()->cinimatic->activeSelf();
    }
    bool begun() { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); }

    // The session is built from the engine, so the engine has to be declared first; members are
    // destroyed in reverse order, which ends the session while its engine still exists.
    Engine engine;
    RaceSession session;
};

struct SkipCase {
    const char* name;
    // Only puts the key or pointer down. The test body runs the frame that sees it and then
    // releases everything.
    std::function<void(Race&)> press;
    bool skips;
};

class CutSceneSkipTest : public ::testing::TestWithParam<SkipCase> {};

// Any key, tap or click during the fly-by ends it and the objective shows at once; the pause
// keys pause it instead.
TEST_P(CutSceneSkipTest, APressDuringTheFlyBy) {
    const SkipCase& c = GetParam();
    Race race(false);
    ASSERT_TRUE(race.runUntil([&] { return race.flyingBy(); }));
    // Half a second in, so the press lands in the middle of the fly-by and not on its first frame.
    race.frames(30);
    c.press(race);
    race.frames(1);
    race.engine.input().releaseAll();
    race.frames(1);
    // The three checks together allow just two outcomes: the fly-by is over and the objective
    // shows, or the fly-by is still there with the pause panel up. Both panels at once, or
    // neither, fails.
    EXPECT_EQ(race.flyingBy(), !c.skips) << c.name;
    EXPECT_EQ(race.active("ObjectivePanel"), c.skips) << c.name;
    EXPECT_EQ(race.active("PausePanel"), !c.skips) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CutSceneSkipTest,
    ::testing::Values(SkipCase{"Space", [](Race& r) { r.engine.input().setKey("Space", true); }, true},
                      SkipCase{"G", [](Race& r) { r.engine.input().setKey("G", true); }, true},
                      SkipCase{"a tap", [](Race& r) { r.engine.input().pointerDown(1, {700, 500}); }, true},
                      SkipCase{"a click", [](Race& r) { r.engine.input().pointerDown(0, {1500, 900}); }, true},
                      SkipCase{"Escape", [](Race& r) { r.engine.input().setKey("Escape", true); }, false},
                      SkipCase{"P", [](Race& r) { r.engine.input().setKey("P", true); }, false},
                      // The HUD shows once the fly-by is over: its pause button takes no press before.
                      SkipCase{"where the hidden pause button sits",
                               [](Race& r) {
                                   Node* pause = r.engine.scenes().findPath("Pause-Button");
                                   ASSERT_NE(pause, nullptr);
                                   // Presses the place on the screen instead of clicking the node,
                                   // so the press goes the way a player's would and has to count
                                   // as a plain skip.
                                   r.engine.input().pointerDown(0, r.engine.ui().screenCentre(*pause));
                               },
                               true}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "a tap"
        // becomes "a_tap". The cast is needed because std::isalnum is undefined for negative char
        // values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Found by playing: the tutorial's "accelerate" prompt showed over the fly-by, where the key it
// asks for skips the fly-by. It waits, as the race HUD does, for the fly-by's end.
TEST(CutSceneSkipTest, UntouchedTheFlyByPlaysToItsEndAndOnlyThenTheTutorialAsks) {
    Race race(false);
    ASSERT_TRUE(race.runUntil([&] { return race.flyingBy(); }));
    race.frames(60 * 3);
    EXPECT_TRUE(race.flyingBy());
    EXPECT_FALSE(race.active("Tutorial/RaceTutorial")) << "the tutorial has found the player's ship by now";
    EXPECT_TRUE(race.runUntil([&] { return race.active("ObjectivePanel"); }, 60 * 2));
    race.frames(1);
    EXPECT_TRUE(race.active("Tutorial/RaceTutorial"));
}

// The tutorial's prompts name the keys the player has bound, not the default ones.
TEST(TutorialPromptTest, NameTheKeysThePlayerBound) {
    Race race(true);
    race.engine.scenes().activeScene()->createRoot("Options").addComponent<GameOptions>();
    KeyBindings& keys = GameOptions::instance->keys;
    ASSERT_EQ(keys.rebind(kAccelerate, "I"), RebindResult::Done);
    ASSERT_EQ(keys.rebind(kSteerLeft, "Left"), RebindResult::Done);
    ASSERT_TRUE(race.runUntil([&] { return race.begun() && race.active("Tutorial/RaceTutorial"); }));
    EXPECT_EQ(race.engine.scenes().findPath("RaceTutorial/Text")->getComponent<Text>()->text(), "Hold I or the screen to accelerate");
    race.engine.input().setKey("I", true);
    ASSERT_TRUE(race.runUntil([&] { return race.active("Tutorial/TurnTutorial"); }, 60 * 5));
    EXPECT_EQ(race.engine.scenes().findPath("TurnTutorial/Text")->getComponent<Text>()->text(), "Steer with Left and D or the arrows");
}

// The race clock runs through the fly-by: a skipped fly-by still counts whole on it, or skipping
// would buy a better race time and best run than watching.
TEST(CutSceneSkipTest, ASkippedFlyByCountsOnTheClockAsIfItHadPlayed) {
    const auto clockAtTheObjective = [](bool skip) {
        Race race(false);
        EXPECT_TRUE(race.runUntil([&] { return race.flyingBy(); }));
        race.frames(30);
        if (skip) race.tapKey("Space");
        EXPECT_TRUE(race.runUntil([&] { return race.active("ObjectivePanel"); }));
        const Timer* clock = ControllerUiManager::instance->Timer();
        return std::pair{clock->TimeElapsedInSeconds(), std::string(race.engine.scenes().findPath("TimerText")->getComponent<Text>()->text())};
    };
    const auto [watched, watchedText] = clockAtTheObjective(false);
    const auto [skipped, skippedText] = clockAtTheObjective(true);
    EXPECT_GT(watched, 3.0f);
    EXPECT_NEAR(skipped, watched, 2.5f * kFrameTime);
    EXPECT_EQ(skippedText.substr(0, 5), watchedText.substr(0, 5)) << "the clock shows it at once";
}

struct PauseCase {
    const char* name;
    // Has to run the frames it needs itself, because the test expects the pause panel to be up as
    // soon as this returns.
    std::function<void(Race&)> pause;
};

class PauseAnyMomentTest : public ::testing::TestWithParam<PauseCase> {};

// During the countdown the pause panel holds everything: the countdown stands where it was and
// goes on once Escape resumes; meanwhile the game is idle.
TEST_P(PauseAnyMomentTest, TheCountdownStandsStillUntilResumed) {
    const PauseCase& c = GetParam();
    Race race(true);
    ASSERT_TRUE(race.runUntil([] { return StartingPoint::instance && StartingPoint::instance->currentCountValue == "3"; }));
    c.pause(race);
    ASSERT_TRUE(race.active("PausePanel")) << c.name;
    EXPECT_TRUE(race.engine.platform().idle()) << c.name;
    // Five seconds is also the limit within which the resumed count must reach the start below, so
    // a countdown that kept running would show up here as a changed value or a begun race.
    race.frames(60 * 5);
    EXPECT_EQ(StartingPoint::instance->currentCountValue, "3") << c.name;
    EXPECT_FALSE(race.begun()) << c.name;

    // Escape has to resume whichever way the game was paused. In the focus and minimise cases the
    // window is not reported back first, so the key alone must be enough.
    race.tapKey("Escape");
    EXPECT_FALSE(race.active("PausePanel")) << c.name;
    EXPECT_FALSE(race.engine.platform().idle()) << c.name;
    EXPECT_TRUE(race.runUntil([&] { return race.begun(); }, 60 * 5)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseAnyMomentTest,
    ::testing::Values(PauseCase{"Escape", [](Race& r) { r.tapKey("Escape"); }},
                      PauseCase{"P", [](Race& r) { r.tapKey("P"); }},
                      PauseCase{"the window loses focus",
                                [](Race& r) {
                                    r.engine.platform().notifyFocus(false);
                                    r.frames(1);
                                }},
                      PauseCase{"the window is minimised", [](Race& r) {
                                    r.engine.platform().notifyPaused(true);
                                    r.frames(1);
                                }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The pause key follows its binding; P pauses too, until an action is moved onto it.
TEST(PauseAnyMomentTest, ThePauseKeyFollowsItsBinding) {
    Race race(true);
    // The options are added by hand here, and the next line makes sure that this has set the
    // shared instance before its bindings are changed.
    race.engine.scenes().activeScene()->createRoot("Options").addComponent<GameOptions>();
    ASSERT_TRUE(GameOptions::instance);
    KeyBindings& keys = GameOptions::instance->keys;
    // Moving pause to Q frees Escape, and giving P to accelerate takes away its second role as a
    // pause key. Both must succeed, or the taps below would prove nothing.
    ASSERT_EQ(keys.rebind(kPause, "Q"), RebindResult::Done);
    ASSERT_EQ(keys.rebind(kAccelerate, "P"), RebindResult::Done);
    ASSERT_TRUE(race.runUntil([] { return StartingPoint::instance && StartingPoint::instance->currentCountValue == "3"; }));
    race.tapKey("Escape");
    race.tapKey("P");
    EXPECT_FALSE(race.active("PausePanel")) << "Escape is free now and P accelerates";
    race.tapKey("Q");
    EXPECT_TRUE(race.active("PausePanel"));
    race.tapKey("Q");
    EXPECT_FALSE(race.active("PausePanel"));
}

// A banner (up to 150 units of the 1920x1080 layout) is up during the fly-by and the countdown:
// every button of the pause panel and the settings over it keeps well above it, at either size.
TEST(PauseAnyMomentTest, NoButtonOfThePanelsCrowdsTheBannerAlongTheFoot) {
    Race race(true);
    ASSERT_TRUE(race.runUntil([] { return StartingPoint::instance && StartingPoint::instance->currentCountValue == "3"; }));
    race.tapKey("Escape");
    ASSERT_TRUE(race.active("PausePanel"));
    constexpr float kBannerAndGap = 150 + 40;
    for (const char* panel : {"PausePanel", "SettingsPanel"}) {
        // The settings open from a button on the pause panel, so the pause panel has to come first
        // in the list and is still open in the second round.
        if (std::string(panel) == "SettingsPanel") {
            Node* open = race.engine.scenes().findPath("PausePanel/SettingsButton");
            ASSERT_TRUE(open && race.engine.ui().click(*open));
            race.frames(1);
            ASSERT_TRUE(race.active("SettingsPanel"));
        }
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 540}}) {
            race.engine.platform().setScreenSize(width, height);
            // Scales the 190 layout units to the screen: 190 * 720 / 1080 is about 126.7 pixels,
            // and 95 at a height of 540. Both sizes are 16:9 like the layout, so the height alone
            // gives the scale.
            const float lowest = kBannerAndGap * static_cast<float>(height) / 1080;
            int buttons = 0;
            for (const Button* button : race.engine.scenes().findPath(panel)->getComponentsInChildren<Button>()) {
                ++buttons;
                // Screen y counts up from the bottom, so min.y is the lower edge of the button.
                // The half pixel allows for rounding in the layout.
                EXPECT_GE(screenLayout(button->node()).rect.min.y, lowest - 0.5f)
                    << button->node().name() << " of " << panel << " at " << width << "x" << height;
            }
            // Guards against an empty search, which would let the loop above pass without checking
            // a button.
            EXPECT_GE(buttons, 5) << panel;
        }
    }
}

// The objective panel already holds the game; after the finish there is nothing left to pause.
TEST(PauseAnyMomentTest, NotOverTheObjectiveNorAfterTheFinish) {
    Race race(false);
    ASSERT_TRUE(race.runUntil([&] { return race.active("ObjectivePanel"); }));
    // Tries two of the ways to pause, lost focus and the key, while the objective panel is up.
    race.engine.platform().notifyFocus(false);
    race.tapKey("Escape");
    EXPECT_FALSE(race.active("PausePanel")) << "over the objective panel";

    race.engine.platform().notifyFocus(true);
    race.frames(1);
    // This race was set up to leave the objective panel open, so the test presses OK itself to let
    // the race begin.
    Node* ok = race.engine.scenes().findPath("ObjectivePanel/Content/Box/Ok-Button");
    ASSERT_TRUE(ok && race.engine.ui().click(*ok));
    ASSERT_TRUE(race.runUntil([&] { return race.begun(); }));
    race.tapKey("M"); // ends the race at once
    ASSERT_TRUE(Player::Instance && Player::Instance->raceEnded);
    race.tapKey("P");
    EXPECT_FALSE(race.active("PausePanel")) << "after the finish";
}

} // namespace
} // namespace hr
