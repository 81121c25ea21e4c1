/*
 * Tests the camera rig both as a follower and as the place where steering, respawn and the option
 * toggles pass through to the followed ship, and at the end the circling EndCam. The rig starts
 * with nothing to follow: a test either sets playerBody and lets physics steps find the RaceShip,
 * or sets raceShip directly when only the forwarding matters. Calls such as TurnInput and ReSpawn
 * reach the ship through raceShip, so that field has to be filled before they have an effect.
 */
#include "ShipWorld.h"

#include "engine/math/MathUtil.h"
#include "engine/ui/Toggle.h"
#include "game/race/CheckPoint.h"
#include "game/controls/ControllerManager.h"
#include "game/vehicles/EndCam.h"
#include "game/vehicles/RacerCamera.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

struct RigWorld {
    RigWorld() {
        world.road();
        rig = &world.scene.createRoot("CameraRig").addComponent<RacerCamera>();
    }
    ShipWorld world;
    RacerCamera* rig;
};

TEST(RacerCameraTest, FollowsOncePerFrameOrOncePerPhysicsStep) {
    for (const bool usePhysicsStep : {false, true}) {
        RigWorld w;
        Ship ship = w.world.ship({}, {3, 4, 7}, fromHeading(90));
        w.rig->usePhysicsStep = usePhysicsStep;
        w.rig->playerBody = ship.node;
        // One frame two physics steps long separates the two modes: following per frame runs once,
        // following per physics step runs twice. From 90 degrees that leaves 79.2 in the first
        // case and about 69.7 in the second.
        w.world.engine.frame(2 * Step); // two physics steps in one frame
        const Node& rig = w.rig->node();
        EXPECT_LT(distance(rig.position(), ship.node->position()), 0.01f) << "practically locked from 8.6 m away";
        // Each follow closes 12 % of the remaining angle.
        const float expected = usePhysicsStep ? 90 * 0.88f * 0.88f : 90 * 0.88f;
        EXPECT_NEAR(angleBetween(rig.rotation(), ship.node->rotation()), expected, 0.2f) << "physics step " << usePhysicsStep;
    }
}

TEST(RacerCameraTest, FindsTheShipInTheFirstPhysicsStepThenShowsItsThrustAndCopiesTheToggles) {
    RigWorld w;
    auto& manager = w.world.scene.createRoot("ControllerManager").addComponent<ControllerManager>();
    Node& panel = w.world.scene.createRoot("Panel");
    w.rig->speedText = &panel.addChild("SpeedText").addComponent<Text>();
    w.rig->blur = &panel.addChild("Blur").addComponent<Toggle>();
    w.rig->glow = &panel.addChild("Glow").addComponent<Toggle>();
    w.rig->autoPilot = &panel.addChild("AutoPilot").addComponent<Toggle>();
    w.rig->blur->setIsOn(true);
    w.rig->autoPilot->setIsOn(true);
    Ship ship = w.world.ship();
    ship.raceShip->normalThrust = 9100;
    // playerBody is still empty, so this step has nothing to search and raceShip stays null.
    w.world.step();
    EXPECT_FALSE(w.rig->raceShip) << "nothing followed yet";

    w.rig->playerBody = ship.node;
    // This step only fills raceShip and then ends. Label and toggles follow one step later, which
    // is why the checks after it expect them untouched.
    w.world.step();
    EXPECT_EQ(w.rig->raceShip.get(), ship.raceShip);
    EXPECT_EQ(w.rig->speedText->text(), "") << "the finding step stops there";
    EXPECT_FALSE(manager.blur);

    w.world.step();
    EXPECT_EQ(w.rig->speedText->text(), "9100");
    EXPECT_TRUE(manager.blur);
    // Glow was left off while the other two are on, so a rig that merely switched everything on
    // would fail here.
    EXPECT_FALSE(manager.glow);
    EXPECT_TRUE(manager.autoPilot);
}

TEST(RacerCameraTest, FloatSteeringIsClampedSetsTheSideStateAndCountsAsTurningBeyondOneHalf) {
    struct Case {
        float value, h;
        bool turning;
        int leftRight;
    };
    RigWorld w;
    Ship ship = w.world.ship();
    w.rig->raceShip = ship.raceShip;
    // Starts on the left so that the first case has to change it. The rig is shared by the cases
    // and leftRight carries over, so their order matters: 0 is tried once after a right turn and
    // once after a left turn, and 0.4 sets the side although it is too small to count as turning.
    w.rig->leftRight = -1;
    for (const Case& c : {Case{1.7f, 1, true, 1}, Case{0.4f, 0.4f, false, 1}, Case{0, 0, false, 1},
                          Case{-0.6f, -0.6f, true, -1}, Case{0, 0, false, -1}}) {
        w.rig->TurnInput(c.value);
        EXPECT_EQ(ship.raceShip->h, c.h) << c.value;
        EXPECT_EQ(ship.raceShip->turning, c.turning) << c.value;
        EXPECT_EQ(w.rig->leftRight, c.leftRight) << c.value << ": 0 keeps the side state";
    }
}

TEST(RacerCameraTest, HeldKeyAndTouchSteeringTheSameWayPushTwiceInOneFrame) {
    RigWorld w;
    // The wall's near face is at x = -1.75, which is 0.75 m from the ship's left side at -1. Both
    // inputs steer right, away from it.
    w.world.wall({-2, 4, 0}, {0.5f, 4, 40});
    Ship ship = w.world.ship({.player = true});
    w.rig->playerBody = ship.node;
    ship.raceShip->working = true;
    // The first of these steps finds the ship, so the rig has its raceShip before TurnInput is
    // called.
    w.world.step(2);
    w.world.setKeys({"D"});
    w.rig->TurnInput(1);
    const float before = ship.node->position().x;
    w.world.step();
    // A single push moves the ship 1.5 / 60 = 0.025 m, so the key and the touch input together
    // give 0.05 m.
    EXPECT_NEAR(ship.node->position().x - before, 2 * 1.5f * Step, 1e-4f);
}

TEST(RacerCameraTest, ReSpawnReachesThePlayerOfTheFollowedShip) {
    RigWorld w;
    Ship ship = w.world.ship({.player = true});
    Node& spawn = w.world.scene.createRoot("Spawn");
    spawn.setPosition({0, 4, 50});
    Node& gate = w.world.scene.createRoot("Gate");
    gate.addComponent<CheckPoint>().spawnPoint = spawn;
    // The respawn travels from the rig's raceShip to the Player on the same ship, then to its
    // checkPoint and that gate's spawnPoint. No step is run, so the new position must be in place
    // when ReSpawn returns.
    ship.player->checkPoint = gate.getComponent<CheckPoint>();
    w.rig->ReSpawn();
    EXPECT_EQ(ship.node->position(), (Vec3{0, 4, 0})) << "no ship followed yet";
    w.rig->raceShip = ship.raceShip;
    w.rig->ReSpawn();
    EXPECT_EQ(ship.node->position(), (Vec3{0, 4, 50}));
}

TEST(EndCamTest, CirclesItsTargetWhileLookingAtIt) {
    ShipWorld world;
    Node& target = world.scene.createRoot("Focus");
    Node& cameraNode = world.scene.createRoot("EndCam");
    cameraNode.setPosition({0, 0, -10});
    cameraNode.addComponent<EndCam>().target = target;
    world.step(60);
    const Vec3 toTarget = normalized(target.position() - cameraNode.position());
    EXPECT_GT(dot(cameraNode.forward(), toTarget), 0.999f);
    // Each step is a straight move of 2/60 m at right angles to the line to the target, so the
    // squared distance grows by (2/60)² every time. After 60 steps it is 100 + 0.0667, whose root
    // is 10.0033.
    EXPECT_NEAR(distance(cameraNode.position(), target.position()), 10.0033f, 1e-3f) << "drifts slowly outwards";
    EXPECT_NEAR(cameraNode.position().x, 2, 0.05f) << "two metres round in one second, to its right";
}

} // namespace
} // namespace hr::test
