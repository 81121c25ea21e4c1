/*
 * Checks what Player adds around the flight model: pushes away from side walls, check points and
 * respawning, the autopilot switch, engine sound, progress tracking and the finish. The tests set
 * flags, poses or keys on a ship in a ShipWorld, step it, and read the result from the ship's
 * components, so the order of setting, stepping and checking matters. The check-point tests share
 * CheckPointWorld, which flies the ship through a gate.
 */
#include "ShipWorld.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/data/GameManager.h"
#include "game/menus/MySoundManager.h"
#include "game/race/CheckPoint.h"
#include "game/vehicles/RacerCamera.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

constexpr float SidePush = 1.5f * Step; // translationAmount × frame time

struct PushCase {
    const char* name;
    bool leftWall;
    bool rightWall;
    float dir;
    float expectedDx;
};

class SidePushTest : public ::testing::TestWithParam<PushCase> {};

// MyTranslate is called once by hand between two position reads, so sideways movement from the
// step before does not count. One push is 1.5 / 60 = 0.025 m.
TEST_P(SidePushTest, PushesAwayOnlyFromTheWallTheShipSteersAwayFrom) {
    const PushCase& c = GetParam();
    ShipWorld world;
    world.road();
    // Wall faces 0.65 m beyond the side probe points, inside their 1.3 m reach.
    if (c.leftWall) world.wall({-2, 4, 0}, {0.5f, 4, 20});
    if (c.rightWall) world.wall({2, 4, 0}, {0.5f, 4, 20});
    Ship ship = world.ship({.player = true});
    world.step();

    const Vec3 before = ship.node->position();
    ship.player->MyTranslate(c.dir);
    EXPECT_NEAR(ship.node->position().x - before.x, c.expectedDx, 1e-5f) << c.name;
}

// The push has the sign of dir: 1 is right and gives +0.025, -1 is left and gives -0.025. It takes
// both a wall within reach and steering away from it.
INSTANTIATE_TEST_SUITE_P(Rules, SidePushTest,
                         ::testing::Values(PushCase{"right away from a left wall", true, false, 1, SidePush},
                                           PushCase{"left towards a left wall", true, false, -1, 0},
                                           PushCase{"right towards a right wall", false, true, 1, 0},
                                           PushCase{"left away from a right wall", false, true, -1, -SidePush},
                                           PushCase{"no wall", false, false, 1, 0},
                                           PushCase{"no steering between walls", true, true, 0, 0}));

struct CheckPointWorld {
    CheckPointWorld() {
        world.road();
        Node& gate = world.scene.createRoot("CheckPoint");
        gate.setTag(Tags::checkPoint);
        gate.setPosition({0, 4, 30});
        auto& trigger = gate.addComponent<BoxCollider>();
        trigger.setSize({20, 10, 2});
        trigger.setTrigger(true);
        Node& spawn = world.scene.createRoot("SpawnPoint");
        // Stands 5 m to the side and faces along +x, so a respawn here cannot be mistaken for
        // flying straight on through the gate.
        spawn.setPositionAndRotation({5, 4, 30}, fromHeading(90));
        gate.addComponent<CheckPoint>().spawnPoint = spawn;
        ship = world.ship({.player = true});
        // Out of the race the speed given in driveThroughTheGate() lasts: the respawn test still
        // expects 30 at the end.
        ship.raceShip->inRace = false;
    }

    void driveThroughTheGate() {
        ship.rb->setVelocity({0, 0, 30});
        // At 30 m/s a step covers 0.5 m, so the 2 m deep trigger cannot be skipped between two
        // steps. The loop stops at the first recorded check point. The cap of 120 steps, or 60 m,
        // ends it when none is recorded, so checkPoint may still be null afterwards.
        for (int i = 0; i < 120 && !ship.player->checkPoint; ++i) world.step();
    }

    ShipWorld world;
    Ship ship;
};

TEST(PlayerTest, ReSpawnBeforeAnyCheckPointLeavesTheShipWhereItIs) {
    CheckPointWorld w;
    w.world.step();
    const Vec3 before = w.ship.node->position();
    // With no check point recorded there is no pose to take. No step follows, so the comparison
    // can be exact.
    w.ship.player->ReSpawn();
    EXPECT_EQ(w.ship.node->position(), before);
}

TEST(PlayerTest, CheckPointIsRecordedWithoutASoundManagerAndReSpawnTakesItsSpawnPose) {
    CheckPointWorld w;
    w.driveThroughTheGate();
    ASSERT_TRUE(w.ship.player->checkPoint);

    // Moves the ship off first, so the spawn pose can only come from ReSpawn. The velocity stays
    // along world z although the ship then faces +x, because only the pose is replaced.
    w.ship.node->setPosition({-20, 4, 80});
    w.ship.player->ReSpawn();
    EXPECT_EQ(w.ship.node->position(), (Vec3{5, 4, 30}));
    EXPECT_NEAR(heading(w.ship.node->rotation()), 90, 1e-3f);
    EXPECT_NEAR(w.ship.rb->velocity().z, 30, 1e-3f) << "the velocity is kept";
}

TEST(PlayerTest, CheckPointSoundPlaysOnceWhenTheSoundManagerAndTheCatalogueClipExist) {
    struct Case {
        bool soundManager;
        const char* clipName;
        int oneShots;
    };
    // The catalogue holds the clip in all four cases; the rows vary the sound manager and the name
    // the settings ask for. The check point must be recorded in each of them, with or without a
    // sound.
    for (const Case c : {Case{true, "CheckPoint", 1}, Case{false, "CheckPoint", 0}, Case{true, "", 0},
                         Case{true, "Missing", 0}}) {
        CheckPointWorld w;
        w.world.engine.clips().add("CheckPoint", std::make_shared<AudioClip>("CheckPoint", 8000, std::vector<float>(800, 0.5f)));
        Node& managers = w.world.scene.createRoot("Managers");
        managers.addComponent<GameManager>().gameSettings.soundClips.checkPoint = c.clipName;
        if (c.soundManager) MySoundManager::instance = &managers.addComponent<MySoundManager>();
        w.driveThroughTheGate();
        ASSERT_TRUE(w.ship.player->checkPoint);
        EXPECT_EQ(w.ship.node->getComponent<AudioSource>()->oneShotCount(), c.oneShots) << c.clipName;
    }
}

TEST(PlayerTest, ACheckPointTaggedColliderWithoutCheckPointKeepsTheLastOneAndSaysSo) {
    CheckPointWorld w;
    w.driveThroughTheGate();
    const CheckPoint* passed = w.ship.player->checkPoint.get();
    Node& bare = w.world.scene.createRoot("Bare");
    bare.setTag(Tags::checkPoint);
    bare.setPosition({0, 4, 60});
    auto& trigger = bare.addComponent<BoxCollider>();
    trigger.setSize({20, 10, 2});
    trigger.setTrigger(true);
    // Starts after the gate, so only messages from the flight onwards count. At 0.5 m a step, 90
    // steps carry the ship 45 m, past the second trigger 30 m beyond the first.
    LogCapture log;
    w.world.step(90);
    EXPECT_EQ(w.ship.player->checkPoint.get(), passed);
    EXPECT_TRUE(log.contains("\"Bare\" has no CheckPoint"));
}

// A pose set in code must survive the hover's body moves.
TEST(PlayerTest, StartingPositionKeepsItsHeadingOnTheRoad) {
    ShipWorld world;
    world.road();
    Ship ship = world.ship({.player = true});
    world.step();
    Node& start = world.scene.createRoot("PlayerSpawnPoint");
    // Heading 90 faces +x, so x staying at 10 also shows that the ship is not driven off in the
    // half second that follows.
    start.setPositionAndRotation({10, 4, -5}, fromHeading(90));
    ship.player->AdjustStartingPosition(&start);
    world.step(30);
    EXPECT_NEAR(heading(ship.node->rotation()), 90, 0.1f);
    EXPECT_NEAR(ship.node->position().x, 10, 1e-3f);
}

TEST(PlayerTest, GTogglesTheAutopilotAndHandsTheShipOverUnlessItIsAnEnemy) {
    for (const bool isEnemy : {false, true}) {
        ShipWorld world;
        world.road();
        Ship ship = world.ship({.player = true, .aiShip = true});
        ship.player->isEnemy = isEnemy;
        world.step();
        // An enemy's flags are left as they are; set them against the hand-over.
        ship.raceShip->working = true;
        ship.aiShip->working = false;
        world.setKeys({"G"});
        world.step();
        EXPECT_EQ(ship.player->autopilotState, !isEnemy);
        EXPECT_EQ(ship.raceShip->working, isEnemy) << "enemy " << isEnemy;
        EXPECT_EQ(ship.aiShip->working, !isEnemy);

        world.step(); // still held: no second toggle
        world.setKeys({});
        world.step();
        // The end state tells a held key from a new press. One toggle per press gives true and
        // then false, whereas another toggle in the held frame would end at true. An enemy stays
        // at false throughout.
        world.setKeys({"G"});
        world.step();
        EXPECT_FALSE(ship.player->autopilotState);
    }
}

// The player's ship carries the driven flight model and the autopilot; only the one flying it
// may set the engine's loudness and pitch, whichever of the two runs last in a frame.
TEST(PlayerTest, TheEngineSoundFollowsWhicheverFlightComponentFliesTheShip) {
    struct Case {
        bool autopilot;
        float driven, autopiloted; // each component's thrust force
        float volume, pitch;
    };
    // A thrust force of 10400 gives volume 0.6 and pitch 0.8, and zero gives 0.1 and 0.3. Each row
    // loads one component and leaves the other at zero, so the wrong one setting the sound would
    // swap the two pairs.
    for (const Case& c : {Case{false, 10400, 0, 0.6f, 0.8f}, Case{false, 0, 10400, 0.1f, 0.3f},
                          Case{true, 10400, 0, 0.1f, 0.3f}, Case{true, 0, 10400, 0.6f, 0.8f}}) {
        ShipWorld world;
        Ship ship = world.ship({.player = true, .aiShip = true});
        ship.raceShip->inRace = ship.aiShip->inRace = false; // the thrust forces stay as set
        ship.player->autopilotState = c.autopilot;
        ship.raceShip->thrustForce = c.driven;
        ship.aiShip->thrustForce = c.autopiloted;
        world.step(2);
        const AudioSource& engine = *ship.node->getComponent<AudioSource>();
        EXPECT_NEAR(engine.volume, c.volume, 1e-5f) << "autopilot " << c.autopilot << ", driven " << c.driven;
        EXPECT_NEAR(engine.pitch, c.pitch, 1e-5f) << "autopilot " << c.autopilot << ", driven " << c.driven;
    }
}

TEST(PlayerTest, ProgressTrackingRunsOnlyWhileTheRaceRunsOrAfterTheFinish) {
    struct Case {
        bool manager, begun, raceEnded, tracking;
    };
    // The first row shows that a finished race is not enough without a manager. With one present,
    // either a begun race or raceEnded turns tracking on.
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, false, false},
                          Case{true, true, false, true}, Case{true, false, true, true}}) {
        ShipWorld world;
        if (c.manager) world.gamePlayManager(c.begun);
        Ship ship = world.ship({.player = true});
        ship.player->raceEnded = c.raceEnded;
        world.step();
        EXPECT_EQ(ship.player->_distanceTracker->enabled(), c.tracking);
        EXPECT_EQ(ship.player->_wayPointProgressTracker->enabled(), c.tracking);
    }
}

TEST(PlayerTest, FinishHandsTheCameraToTheEndFocusKeepsFullThrottleAndFreezesTheAssist) {
    ShipWorld world;
    world.road();
    Node& rig = world.scene.createRoot("CameraRig");
    auto& camera = rig.addComponent<RacerCamera>();
    Camera& view = rig.addChild("EnvironmentCamera").addComponent<Camera>();
    Ship ship = world.ship({.player = true, .aiShip = true});
    // Follows the ship at first, so the later focus on endCamFocusTransform has to come from the
    // finish.
    camera.playerBody = ship.node;
    world.step();
    // Raises assist before the finish. The turbo is switched off again just before the finishing
    // step, so an assist still being updated would drop and fail the check below.
    ship.raceShip->Turbo_On();
    world.step();
    ASSERT_TRUE(ship.player->assist);

    ship.player->raceEnded = true;
    ship.player->autopilotState = true;
    ship.raceShip->Turbo_Off();
    world.step();
    EXPECT_EQ(camera.playerBody.get(), ship.player->endCamFocusTransform.get());
    EXPECT_TRUE(ship.player->endCamFocusTransform->activeSelf());
    EXPECT_FALSE(camera.enabled());
    EXPECT_EQ(view.farClip, 700);
    // No key is pressed, so the full throttle has to come from the finish as well.
    EXPECT_TRUE(ship.raceShip->accelerating);
    EXPECT_EQ(ship.raceShip->v, 1);
    EXPECT_TRUE(ship.player->assist) << "the assist keeps its last value after the finish";
    EXPECT_TRUE(ship.aiShip->working);
}

} // namespace
} // namespace hr::test
