/*
 * Checks the two prompts of the race tutorial and two components that decide on waking whether
 * their object is shown. The fixture wires a tutorial to a ship; fly() sets the ship's flags and
 * runs frames, after which the tests read the prompts' active state and the TutorialShown setting.
 * The last two tests build an engine of their own and look at a component as soon as it is active,
 * without running a frame.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/menus/DialogueCountCheck.h"
#include "game/menus/Tutorial.h"
#include "game/menus/TutorialShownCheck.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// The prompts of a race and a player's ship whose flight flags the test sets by hand.
struct TutorialTest : ::testing::Test {
    TutorialTest() {
        // Building inside one batch holds back the waking of the components until the ship, the
        // prompts and the tutorial's references to them are all in place.
        engine.lifecycle().beginBatch();
        Node& ship = scene.createRoot("Ship");
        raceShip = &ship.addComponent<RaceShip>();
        // Disabled, so that no per-frame code of the player changes the flags the tests set.
        ship.addComponent<Player>().setEnabled(false);
        raceShip->setEnabled(false); // only its flags are read
        Node& node = scene.createRoot("Tutorial");
        tutorial = &node.addComponent<Tutorial>();
        accelerate = &node.addChild("RaceTutorial");
        turn = &node.addChild("TurnTutorial");
        accelerate->setActive(false);
        turn->setActive(false);
        tutorial->raceTutorial = accelerate;
        tutorial->turnTutorial = turn;
        engine.lifecycle().endBatch(scene);
    }

    // The flags stay as set until the next call. With the default of one frame, fly(true, false)
    // followed by fly(false, false, 5) is a single frame of accelerating.
    void fly(bool accelerating, bool turning, int frames = 1) {
        raceShip->accelerating = accelerating;
        raceShip->turning = turning;
        engine.runFrames(frames);
    }
    int tutorialShown() { return engine.settings().getInt(GameConstants::P_TutorialShown, 0); }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("GamePlay_Region_1");
    RaceShip* raceShip = nullptr;
    Tutorial* tutorial = nullptr;
    Node* accelerate = nullptr;
    Node* turn = nullptr;
};

TEST_F(TutorialTest, NothingIsShownOrRecordedInTheFirstSecond) {
    // 55 frames end just short of a second. Both flags are set, yet the setting's key is not even
    // created.
    fly(true, true, 55);
    EXPECT_FALSE(accelerate->activeSelf());
    EXPECT_FALSE(turn->activeSelf());
    EXPECT_FALSE(engine.settings().hasKey(GameConstants::P_TutorialShown));
}

TEST_F(TutorialTest, TheTurnPromptFollowsTheAcceleratePromptAndATurnBeforeItDoesNotCount) {
    // 70 frames take the race past the first second, when the accelerate prompt appears.
    fly(false, false, 70);
    EXPECT_TRUE(accelerate->activeSelf());
    EXPECT_FALSE(turn->activeSelf());

    // This turn comes too early: it leaves the accelerate prompt up, and the turn prompt will
    // still ask for one later.
    fly(false, true, 5);
    EXPECT_TRUE(accelerate->activeSelf()) << "turning is not accelerating";
    EXPECT_EQ(tutorialShown(), 0);

    // A single frame of accelerating is enough, and letting go afterwards does not bring the
    // prompt back.
    fly(true, false);
    fly(false, false, 5);
    EXPECT_FALSE(accelerate->activeSelf()) << "the accelerate prompt is done for good";
    EXPECT_TRUE(turn->activeSelf());
    EXPECT_EQ(tutorialShown(), 0);

    // The setting is written in the frame that sees the turn; the tutorial's own node goes one
    // frame later.
    fly(false, true);
    EXPECT_FALSE(turn->activeSelf());
    EXPECT_EQ(tutorialShown(), 1);
    fly(false, false);
    EXPECT_FALSE(tutorial->node().activeSelf()) << "the next frame removes the tutorial";
}

TEST_F(TutorialTest, ACompletedTutorialRemovesItselfAndShowsWhatWaitedForIt) {
    // Written after the tutorial was built but before its first frame. The check added below wakes
    // with the flag already at 1 and leaves its object active.
    engine.settings().setInt(GameConstants::P_TutorialShown, 1);
    Node& afterTutorial = scene.createRoot("AfterTutorial");
    afterTutorial.addComponent<TutorialShownCheck>();
    fly(false, false, 70);
    EXPECT_FALSE(tutorial->node().activeSelf());
    EXPECT_TRUE(afterTutorial.activeSelf());
}

TEST(TutorialShownCheckTest, HidesItsObjectUntilTheTutorialIsDone) {
    Engine engine;
    Node& node = engine.scenes().createEmpty("MainMenu").createRoot("Offer");
    // The check hides its object as it is added, since the test has recorded no finished tutorial.
    node.addComponent<TutorialShownCheck>();
    EXPECT_FALSE(node.activeSelf());
}

TEST(DialogueCountCheckTest, WithAnIntervalOfThreeTheDialogueShowsOnActivationsOneFourAndSeven) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("MainMenu");
    Node& cameraNode = scene.createRoot("DialogueCamera");
    Node& dialogue = scene.createRoot("Dialogue");
    // Switched off before the check is added, so that the first activation counted is the first
    // one of the loop.
    dialogue.setActive(false);
    auto& check = dialogue.addComponent<DialogueCountCheck>();
    check.id = 4;
    check.dialogueCanvasCamera = &cameraNode.addComponent<Camera>();
    for (int activation = 1; activation <= 7; ++activation) {
        // The check switches the camera off when it hides the dialogue, so each round has to start
        // with it on.
        cameraNode.setActive(true);
        dialogue.setActive(true);
        const bool shows = activation == 1 || activation == 4 || activation == 7;
        EXPECT_EQ(dialogue.activeSelf(), shows) << "activation " << activation;
        EXPECT_EQ(cameraNode.activeSelf(), shows) << "its camera goes with it, activation " << activation;
        dialogue.setActive(false);
    }
    // Seven activations are two full rounds of three and one more, which leaves the count at 1.
    // The key is Count followed by the id.
    EXPECT_EQ(engine.settings().getInt("Count4", -1), 1);
}

} // namespace
} // namespace hr
