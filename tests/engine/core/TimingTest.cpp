/*
 * Schedules calls and sequences on a component, advances the engine frame by frame and checks
 * counters that the callbacks write through references. The fixture's frames() turns delays into
 * frame counts: 60 frames are one second of real time, and of game time while the time scale is 1.
 * The physics tests instead add a component of their own that counts steps or records heights, and
 * run one frame before measuring so that start-up does not count.
 */
#include "engine/core/Recorder.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <vector>

#include <gtest/gtest.h>

namespace hr::test {
namespace {

class Timed : public Component {};

// EngineFixture is a base, so its constructor has set scene before the initializer of timed uses
// it.
struct TimingTest : EngineFixture, ::testing::Test {
    Timed& timed = scene->createRoot("Timed").addComponent<Timed>();
};

TEST_F(TimingTest, DelayedCallRunsOnceAfterItsGameTime) {
    int calls = 0;
    timed.callLater("Turbo_Off", 0.5f, [&] { ++calls; });
    // 29 frames make about 0.483 s, just short of the delay; the 30th reaches 0.5 s.
    frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timed.isCallPending("Turbo_Off"));
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timed.isCallPending("Turbo_Off"));
}

TEST_F(TimingTest, CancelAndRescheduleByNameRestartsTheDelay) {
    int calls = 0;
    timed.callLater("Turbo_Off", 1.0f, [&] { ++calls; });
    frames(30);
    timed.cancelCall("Turbo_Off");
    timed.callLater("Turbo_Off", 1.0f, [&] { ++calls; });
    // 75 frames in all are 1.25 s, past the first call's due time, but only 0.75 s into the second
    // delay.
    frames(45);
    EXPECT_EQ(calls, 0) << "the first call was cancelled";
    // 61 frames since rescheduling, one more than the 60 that make a second, which leaves room for
    // rounding in the summed time.
    frames(16);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, RepeatingCallKeepsItsIntervalUntilCancelled) {
    int calls = 0;
    timed.callRepeating("Tick", 0.1f, 0.25f, [&] { ++calls; });
    frames(60); // calls at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(calls, 4);
    timed.cancelCall("Tick");
    // Left running, the call would have come again at 1.1, 1.35, 1.6 and 1.85 s.
    frames(60);
    EXPECT_EQ(calls, 4);
}

// The coroutine keeps only the reference, so stage must outlive each resume that writes it.
Sequence countGameSeconds(int& stage) {
    stage = 1;
    co_await waitSeconds(1.0);
    stage = 2;
}

Sequence countRealSeconds(int& stage) {
    stage = 1;
    co_await waitRealSeconds(1.0);
    stage = 2;
}

Sequence countFrames(int& stage) {
    stage = 1;
    co_await waitFrames(3);
    stage = 2;
}

TEST_F(TimingTest, ZeroTimeScaleHoldsGameTimeButNotRealTimeOrFrames) {
    int delayed = 0, gameWait = 0, realWait = 0, frameWait = 0;
    timed.callLater("Later", 0.5f, [&] { delayed = 1; });
    timed.startSequence(countGameSeconds(gameWait));
    timed.startSequence(countRealSeconds(realWait));
    timed.startSequence(countFrames(frameWait));
    EXPECT_EQ(gameWait, 1) << "a sequence runs at once up to its first wait";
    engine.time().setTimeScale(0);
    // Two real seconds pass, longer than each of the waits, while game time stands still; only the
    // real-time and frame waits can end.
    frames(120);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(gameWait, 1);
    EXPECT_EQ(realWait, 2);
    EXPECT_EQ(frameWait, 2);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_GT(engine.time().unscaledDeltaTime(), 0.0f);
    engine.time().setTimeScale(1);
    // The game-time waits resume with their full length left, so the one-second wait needs 60
    // frames, plus one for rounding.
    frames(61);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(gameWait, 2);
}

TEST_F(TimingTest, NoPhysicsStepsWhileTheClockIsStopped) {
    struct Stepper : Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto& stepper = scene->createRoot("Stepper").addComponent<Stepper>();
    frames(1);
    const int before = stepper.steps;
    engine.time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(stepper.steps, before);
    engine.time().setTimeScale(1);
    // 30 frames give exactly 30 steps: the time spent stopped is not saved up and simulated
    // afterwards.
    frames(30);
    EXPECT_EQ(stepper.steps, before + 30);
}

TEST_F(TimingTest, SlowFramesSimulateAllTheGameTimeTheClockTakes) {
    struct Stepper : Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto& stepper = scene->createRoot("Stepper").addComponent<Stepper>();
    frames(1);
    // A 0.25 s frame holds 0.25 * 60 = 15 steps. A 1 s frame is cut to 1/3 s of game time, hence
    // 20 steps rather than 60.
    struct Case {
        float frame;
        int steps;
        double clock; // game time the frame adds
    };
    // A browser drawing 4 frames a second; a stall longer than the clock accepts.
    for (const Case& c : {Case{0.25f, 15, 0.25}, Case{1.0f, 20, 1.0 / 3.0}}) {
        const int stepsBefore = stepper.steps;
        const double clockBefore = engine.time().time();
        engine.frame(c.frame);
        EXPECT_EQ(stepper.steps - stepsBefore, c.steps) << c.frame << " s frame";
        EXPECT_NEAR(engine.time().time() - clockBefore, c.clock, 1e-6) << c.frame << " s frame";
        EXPECT_NEAR(engine.time().fixedTime(), engine.time().time(), 1e-5) << "physics keeps up with the clock";
    }
}

// Whatever the next step reads from the poses (a steer target) is brought up to date after each step,
// so a 1/20 s frame's three steps each see the poses of the one before, as three 1/60 s frames would.
TEST_F(TimingTest, LateStepHooksRunAfterEveryStepWithItsNewPoses) {
    struct Faller : Component {
        std::vector<float> before, after;
        void onPhysicsStep() override { before.push_back(node().position().y); }
        void onLatePhysicsStep() override { after.push_back(node().position().y); }
    };
    Node& falling = scene->createRoot("Falling");
    falling.addComponent<RigidBody>();
    falling.addComponent<SphereCollider>();
    auto& faller = falling.addComponent<Faller>();
    frames(1);
    // Drops what the first frame recorded, so that index i below is step i of the long frame.
    faller.before.clear();
    faller.after.clear();
    engine.frame(3 * engine.time().fixedDeltaTime());
    ASSERT_EQ(faller.after.size(), 3u);
    ASSERT_EQ(faller.before.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_LT(faller.after[i], faller.before[i]) << "step " << i << ": the late hook sees the body fallen";
        if (i > 0) {
            EXPECT_EQ(faller.before[i], faller.after[i - 1]) << "the next step starts where that one ended";
        }
    }
}

// Counts before it waits, so starting it gives 1 and each frame adds one more: 4 after three
// frames.
Sequence forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await waitFrame();
    }
}

TEST_F(TimingTest, SequencesStopWhenTheNodeIsDeactivatedButNotWhenDisabled) {
    int ticks = 0;
    timed.startSequence(forever(ticks));
    frames(3);
    EXPECT_EQ(ticks, 4);
    timed.setEnabled(false);
    frames(2);
    EXPECT_EQ(ticks, 6) << "a disabled component keeps its sequences";
    timed.node().setActive(false);
    frames(3);
    EXPECT_EQ(ticks, 6);
    timed.node().setActive(true);
    frames(3);
    EXPECT_EQ(ticks, 6) << "a stopped sequence does not come back";
}

TEST_F(TimingTest, DestroyedOwnerCancelsCallsAndSequences) {
    int ticks = 0, calls = 0;
    timed.startSequence(forever(ticks));
    timed.callLater("Later", 0.1f, [&] { ++calls; });
    // Destruction is not immediate: the sequence still resumes once, but the call, due after about
    // 6 frames, never runs.
    timed.node().destroy();
    frames(30);
    EXPECT_EQ(ticks, 2) << "started, then one resume in the frame it was destroyed";
    EXPECT_EQ(calls, 0);
}

// The condition reads the caller's flag through a reference each time it is tested, so the caller
// can end the wait by setting it later.
Sequence stepsThenUntil(int& stage, const bool& flag) {
    co_await waitPhysicsStep();
    stage = 1;
    co_await waitUntil([&flag] { return flag; });
    stage = 2;
}

TEST_F(TimingTest, PhysicsStepAndConditionWaits) {
    int stage = 0;
    bool flag = false;
    timed.startSequence(stepsThenUntil(stage, flag));
    frames(1);
    EXPECT_EQ(stage, 1);
    frames(5);
    EXPECT_EQ(stage, 1);
    flag = true;
    frames(1);
    EXPECT_EQ(stage, 2);
}

// Stopping does not cut off the code that is running: the body goes on to its next wait, so stage
// reaches 2, and is not resumed from there. The coroutine's state must stay alive until that wait.
Sequence stopsItself(Component& owner, int& stage) {
    stage = 1;
    co_await waitFrame();
    owner.stopAllSequences();
    stage = 2;
    co_await waitFrame();
    stage = 3;
}

TEST_F(TimingTest, SequenceMayStopItselfSafely) {
    int stage = 0;
    timed.startSequence(stopsItself(timed, stage));
    frames(3);
    EXPECT_EQ(stage, 2);
}

} // namespace
} // namespace hr::test
