#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "game/menus/VehicleSelection.h"
#include "game/track/RotateObject.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// Headings in (-180, 180], so small turns either way read as small numbers.
float signedHeading(const Node& node) {
    const float degrees = heading(node.localRotation());
    return degrees > 180 ? degrees - 360 : degrees;
}

// The garage's turntable with the showroom's pad state, which the test sets as the pad would.
struct RotateObjectTest : ::testing::Test {
    RotateObjectTest() {
        engine.lifecycle().beginBatch();
        showroom = &scene.createRoot("Garage").addComponent<VehicleSelection>();
        showroom->setEnabled(false); // registered, but without a catalogue to show
        stand = &scene.createRoot("VehiclesContainer");
        stand->addComponent<RotateObject>();
        engine.lifecycle().endBatch(scene);
    }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("MainMenu");
    VehicleSelection* showroom = nullptr;
    Node* stand = nullptr;
};

TEST_F(RotateObjectTest, TheStandTurnsSlowlyOnItsOwn) {
    engine.runFrames(60);
    EXPECT_NEAR(signedHeading(*stand), 5, 0.05f);
}

TEST_F(RotateObjectTest, ADragOnThePadTurnsTheShipAndItKeepsTurningTheWayItWasDragged) {
    showroom->RotationPadState(true);
    engine.input().pointerDown(0, {500, 300});
    engine.runFrames(1);
    const float pressed = signedHeading(*stand);
    engine.input().pointerMove(0, {560, 300}); // 60 px to the right in one frame
    engine.runFrames(1);
    EXPECT_NEAR(signedHeading(*stand) - pressed, -15, 0.05f) << "60 px × 15 degrees × 1/60 s, turning left";
    engine.input().pointerUp(0, {560, 300});
    showroom->RotationPadState(false);
    engine.runFrames(1);
    const float released = signedHeading(*stand);
    engine.runFrames(60);
    EXPECT_NEAR(signedHeading(*stand) - released, -5, 0.05f) << "after a drag to the right it turns at -5 degrees a second";
}

TEST_F(RotateObjectTest, APointerHeldOffThePadDoesNotTurnIt) {
    engine.input().pointerDown(0, {500, 300});
    engine.runFrames(1);
    engine.input().pointerMove(0, {900, 300});
    engine.runFrames(59);
    EXPECT_NEAR(signedHeading(*stand), 5, 0.05f);
}

} // namespace
} // namespace hr
