/*
 * Checks how a finger dragged over a full-screen pad steers and accelerates the ship. Each pointer
 * event is followed by a frame, after which the result is read from the pad, the ship and the
 * camera rig between them. The steps of the first test form one continuous drag, so each row
 * depends on the rows before it.
 */
#include "ControlsFixture.h"

#include "game/controls/TrackPad.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/RacerCamera.h"

namespace hr {
namespace {

class TrackPadTest : public ControlsFixture {
protected:
    TrackPadTest() {
        ship = &scene.createRoot("Ship").addComponent<RaceShip>();
        rig = &scene.createRoot("RacerCamera").addComponent<RacerCamera>();
        // No controller manager runs in this scene, so the rig is given its ship by hand.
        rig->raceShip = ship;
        pad = &addFullScreenControl("TrackPad").addComponent<TrackPad>();
    }

    RaceShip* ship = nullptr;
    RacerCamera* rig = nullptr;
    TrackPad* pad = nullptr;
};

struct DragStep {
    enum Action { Down, Move, Up } action;
    Vec2 at;
    float h;
    bool turning;
    int leftRight;
    float dragValue;
    float magnitude;
};

// A 1000-pixel-wide screen: steering = drag / 500 × 1.8.
TEST_F(TrackPadTest, DraggingSteersThroughTheRigAndReversesAtOnceWhenTheFingerTurnsBack) {
    // The first move gives 300 - 500 = -200 and -200 / 500 * 1.8 = -0.72; its magnitude, sqrt(200²
    // + 50²) = 206.155, also counts vertical travel. Later drags are measured from the new
    // reference at 300, so the last move gives -400 / 500 * 1.8 = -1.44, clamped to -1.
    const DragStep steps[] = {
        {DragStep::Down, {500, 300}, 0, false, 0, 0, 0},
        {DragStep::Move, {300, 350}, -0.72f, true, -1, -200, 206.155f},
        // Back right by 2 pixels: the reference jumps to 300, so the steering turns right at once.
        {DragStep::Move, {302, 350}, 0.0072f, false, 1, 2, 2},
        // Within a pixel of the reference: the dead zone clears the steering.
        {DragStep::Move, {301, 350}, 0, false, 0, 1, 1},
        {DragStep::Move, {250, 350}, -0.18f, false, -1, -50, 50},
        // Far past full steering: the rig clamps the value.
        {DragStep::Move, {-100, 350}, -1, true, -1, -400, 400},
        {DragStep::Up, {-100, 350}, 0, false, 0, 0, 0},
    };
    int index = 0;
    for (const DragStep& step : steps) {
        SCOPED_TRACE(index++);
        if (step.action == DragStep::Down) engine.input().pointerDown(0, step.at);
        if (step.action == DragStep::Move) engine.input().pointerMove(0, step.at);
        if (step.action == DragStep::Up) engine.input().pointerUp(0, step.at);
        frames(1);
        const bool held = step.action != DragStep::Up;
        EXPECT_EQ(pad->pointerDown, held);
        EXPECT_EQ(ship->accelerating, held);
        EXPECT_EQ(ship->v, held ? 1 : -1) << "lifting the finger brakes";
        EXPECT_NEAR(ship->h, step.h, 1e-5f);
        EXPECT_EQ(ship->turning, step.turning);
        EXPECT_EQ(rig->leftRight, step.leftRight);
        EXPECT_FLOAT_EQ(pad->dragValue, step.dragValue);
        EXPECT_NEAR(pad->magnitude, step.magnitude, 1e-3f);
    }
    EXPECT_EQ(pad->refMousePos, Vec2::zero());
}

TEST_F(TrackPadTest, TheDragFollowsTheFingerOnThePadNotAnotherOne) {
    engine.input().pointerDown(3, {500, 300});
    frames(1);
    // Following this pointer would give 900 - 500 = 400; finger 3 gives 400 - 500 = -100.
    engine.input().pointerMove(0, {900, 300}); // the mouse hovering elsewhere
    engine.input().pointerMove(3, {400, 300});
    frames(1);
    EXPECT_FLOAT_EQ(pad->dragValue, -100);
    EXPECT_NEAR(ship->h, -0.36f, 1e-5f);
}

} // namespace
} // namespace hr
