/*
 * Checks which race and result screens are visible, what they show and what their buttons do. The
 * race tests load a level through RaceFixture and step it to the wanted phase, while the others
 * build a small scene by hand with just the nodes they need. In the hand-made scenes the
 * references between components are set first, then the node is activated and frames are run.
 * Results reach the GameOver scene through static GameConstants values, which must be set before
 * its manager becomes active.
 */
#include "game/race/RaceFixture.h"

#include "game/screens/FailurePanel.h"
#include "game/screens/GameOver.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"
#include "game/screens/SuccessPanel.h"

namespace hr {
namespace {

class RaceScreensTest : public RaceFixture {
protected:
    // Both helpers go through GamePlayUiManager::Instance at each call and do not check it, so
    // they may be used only once a race is loaded.
    Text& countDownText() const { return *GamePlayUiManager::Instance->countDownText; }
    PausePanel& pausePanel() const { return *GamePlayUiManager::Instance->pausePanel; }
};

// The scene holds nothing but the label and its manager, so one frame is enough to show that the
// manager hides the label by itself.
TEST(CountDownTextTest, IsHiddenWhileThereIsNoStartLine) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("GamePlay");
    Node& label = scene.createRoot("CountDownText");
    scene.createRoot("GamePlayUiManager").addComponent<GamePlayUiManager>().countDownText = label.addComponent<Text>();
    engine.runFrames(1);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(RaceScreensTest, TheCountDownTextIsShownAndEmptyThroughCutSceneAndObjective) {
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 2});
    loadRace();
    frames(3);
    ASSERT_TRUE(level()->cinimatic->activeSelf());
    EXPECT_TRUE(countDownText().node().activeSelf());
    EXPECT_EQ(countDownText().text(), "");
    ASSERT_TRUE(runUntil([this] { return objectivePanel->node().activeSelf(); }, 300));
    // Running on with the panel open shows that the text stays empty during the objective, not
    // just at the moment the panel appears.
    frames(10);
    EXPECT_TRUE(countDownText().node().activeSelf());
    EXPECT_EQ(countDownText().text(), "");
}

TEST_F(RaceScreensTest, TheObjectivePanelShowsTheLevelsObjectiveAndItsOkResumesGameTime) {
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 0});
    // Chosen before the race is loaded, since the panel's text depends on it: index 3 gives
    // "Objective of level 3".
    GameConstants::SelectedLevelIndex = 3;
    runToObjective();
    EXPECT_EQ(objectivePanel->objectiveText->text(), "Objective of level 3");
    EXPECT_EQ(objectivePanel->objectiveText->node().name(), "ObjectiveText-Text") << "found by its name";
    EXPECT_EQ(engine.time().timeScale(), 0);
    // Frames still run while the time scale is 0, so the panel can be worked although game time
    // stands still.
    frames(1);
    closeObjective();
    EXPECT_FALSE(objectivePanel->node().activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(RaceScreensTest, ThePauseButtonOpensOnePausePanelHoweverOftenItIsPressed) {
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 0});
    runToObjective();
    Node& pauseButton = ControllerUiManager::instance->pauseButton->node();
    // The second press comes while the pause panel is already open. It must still land on the
    // button and must not create another panel, which the count after the loop confirms.
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(engine.ui().click(pauseButton));
        EXPECT_TRUE(pausePanel().node().activeSelf());
    }
    EXPECT_EQ(engine.scenes().findComponents<PausePanel>().size(), 1u);
}

/// The result scene: its manager and the two panels, each showing the position and time.
class GameOverTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the panels already exist here. That is
    // harmless because addPanel leaves them inactive, and these values are in place before a test
    // shows one.
    GameOverTest() {
        GameConstants::wonPosition = 4;
        GameConstants::timeElapsed = "02:03.45";
    }
    // The result values are static and outlive the fixture, so each test resets them for whatever
    // runs next in the same process.
    ~GameOverTest() override { GameConstants::ResetGamePlayVariables(); }

    template <class Panel>
    Panel& addPanel(const std::string& name) {
        Node& node = scene.createRoot(name);
        // Switched off before the component is added, so the panel is never active while the
        // fixture is being set up.
        node.setActive(false);
        return node.addComponent<Panel>();
    }
    // Shows the scene for one result. The result is stored first and the manager's node stays
    // inactive until both panel pointers are set, so the manager never runs with a missing panel.
    // The two frames then let it make its choice.
    void openResultScene(GameOverStatus result) {
        GameConstants::GameOverValue = result;
        Node& node = scene.createRoot("GameOver");
        node.setActive(false);
        GameOver& manager = node.addComponent<GameOver>();
        manager.successPanel = &success;
        manager.failurePanel = &failure;
        node.setActive(true);
        engine.runFrames(2);
    }

    // The order of these members matters: scene needs engine, and addPanel uses scene to create
    // the two panels.
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("GameOver");
    SuccessPanel& success = addPanel<SuccessPanel>("SuccessPanel");
    FailurePanel& failure = addPanel<FailurePanel>("FailurePanel");
};

TEST_F(GameOverTest, TheResultChoosesThePanel) {
    // Success and Failure each open exactly one panel, and None opens neither.
    const struct {
        GameOverStatus result;
        bool success, failure;
    } cases[] = {{GameOverStatus::Success, true, false}, {GameOverStatus::Failure, false, true},
                 {GameOverStatus::None, false, false}};
    for (const auto& c : cases) {
        // The cases share one scene, and the Success case leaves its panel open. Without this
        // reset the Failure case would start with the success panel showing.
        success.node().setActive(false);
        failure.node().setActive(false);
        openResultScene(c.result);
        EXPECT_EQ(success.node().activeSelf(), c.success) << static_cast<int>(c.result);
        EXPECT_EQ(failure.node().activeSelf(), c.failure) << static_cast<int>(c.result);
    }
}

// A notice with an Ok button under a canvas, and a separate node standing for the purchase panel.
// The click goes through the UI system, so the button gets a rectangle and an image and the screen
// a fixed size.
class NotAvailablePanelTest : public ::testing::Test {
protected:
    NotAvailablePanelTest() {
        engine.platform().setScreenSize(1920, 1080);
        Node& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        Node& node = canvas.addChild("RewardedVideoAdNotAvailablePanel");
        node.addComponent<RectTransform>().fillParent();
        Node& ok = node.addChild("Ok-Button");
        ok.addComponent<RectTransform>();
        ok.addComponent<Image>();
        inApp = &scene.createRoot("InAppPanel");
        inApp->setActive(false);
        notice = &node.addComponent<RewardedVideoAdNotAvailablePanel>();
        notice->getOkButton = ok.addComponent<Button>();
        notice->inAppPanel = inApp;
        // Switched off last, once the button and the purchase panel are linked, so that
        // showAndPressOk decides when the notice appears.
        node.setActive(false);
    }

    // One full showing: a frame with the notice open, a real click on Ok, then a frame for the
    // result. The notice must be closed afterwards whether or not the purchase panel follows.
    void showAndPressOk() {
        notice->node().setActive(true);
        engine.runFrames(1);
        ASSERT_TRUE(engine.ui().click(notice->getOkButton->node()));
        engine.runFrames(1);
        EXPECT_FALSE(notice->node().activeSelf());
    }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("GameOver");
    RewardedVideoAdNotAvailablePanel* notice = nullptr;
    Node* inApp = nullptr;
};

TEST_F(NotAvailablePanelTest, OkOnlyClosesUnlessAskedToOfferThePurchasePanel) {
    LogCapture log;
    showAndPressOk();
    EXPECT_TRUE(log.contains("skipping inapp"));
    EXPECT_FALSE(inApp->activeSelf());

    notice->Init(true);
    showAndPressOk();
    EXPECT_TRUE(log.contains("showing inapp"));
    EXPECT_TRUE(inApp->activeSelf());

    // Closed by hand, so if it is active after the next showing, that showing opened it. Init is
    // not called again.
    inApp->setActive(false);
    showAndPressOk(); // a later showing by a panel that does not ask
    EXPECT_TRUE(inApp->activeSelf()) << "the request is kept between showings";
}

} // namespace
} // namespace hr
