/*
 * Checks a timeline that moves a target node along timed poses. Sampling is tested directly
 * against a table, and playback by activating the node that holds the timeline and running engine
 * frames. The end handler counts its calls and switches that node off again, so a later activation
 * is a fresh start.
 */
#include "engine/anim/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TimelineTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
    Node& level = scene.createRoot("Level");
    Node& cinimatic = level.addChild("cinimatic");
    Node& camera = cinimatic.addChild("CutSceneCamera");
    Timeline& timeline = cinimatic.addComponent<Timeline>();
    int ended = 0;

    TimelineTest() {
        // Switched off first, so that a test starts playback itself by activating the node.
        cinimatic.setActive(false);
        timeline.length = 3;
        timeline.target = &camera;
        // Unsorted on purpose: the timeline sorts its keys.
        timeline.setKeys({{2, {10, 0, 0}, fromHeading(90)}, {0, {0, 0, 0}, Quat{}}, {3, {10, 0, 10}, fromHeading(90)}});
        timeline.onEnded.add([this] {
            ++ended;
            // This deactivates the timeline's own node from within its event, so the timeline has
            // to cope with being switched off while it raises the end.
            cinimatic.setActive(false); // as the cut-scene's end does
        });
    }
    // Adding a half rounds to the nearest frame, as a quotient just under 60 would otherwise lose
    // one.
    void seconds(float s) { engine.runFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST_F(TimelineTest, SamplesBlendPositionLinearlyAndRotationSpherically) {
    // At 0.5 s a quarter of the first 2 s span is done, giving x = 2.5 and a heading of 22.5.
    // Times before the first key or after the last hold the pose at that end.
    const struct {
        float time;
        Vec3 position;
        float heading;
    } cases[] = {{-1, {0, 0, 0}, 0},   {0, {0, 0, 0}, 0},    {0.5f, {2.5f, 0, 0}, 22.5f}, {1, {5, 0, 0}, 45},
                 {2, {10, 0, 0}, 90}, {2.5f, {10, 0, 5}, 90}, {3, {10, 0, 10}, 90},       {9, {10, 0, 10}, 90}};
    for (const auto& c : cases) {
        Vec3 position;
        Quat rotation;
        ASSERT_TRUE(timeline.sample(c.time, position, rotation));
        EXPECT_NEAR(distance(position, c.position), 0, 1e-5f) << "t = " << c.time;
        EXPECT_NEAR(heading(rotation), c.heading, 1e-3f) << "t = " << c.time;
    }
    Timeline& empty = scene.createRoot("Empty").addComponent<Timeline>();
    Vec3 position;
    Quat rotation;
    // Without keys there is no pose to give, and the call says so.
    EXPECT_FALSE(empty.sample(1, position, rotation));
}

TEST_F(TimelineTest, ActivationPlaysThePathInGameTimeAndEndsOnce) {
    cinimatic.setActive(true);
    EXPECT_TRUE(timeline.isPlaying());
    seconds(1);
    EXPECT_NEAR(camera.localPosition().x, 5, 1e-3f);
    engine.time().setTimeScale(0);
    // Longer than the whole path, so a timeline running on unscaled time would have ended here.
    seconds(5);
    EXPECT_NEAR(timeline.time(), 1, 1e-4f) << "frozen with game time";
    EXPECT_EQ(ended, 0);
    engine.time().setTimeScale(1);
    // 1 s was played before the freeze, so this reaches 3.5 s and passes the end at 3.
    seconds(2.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timeline.isPlaying());
    EXPECT_FALSE(cinimatic.activeSelf());
    EXPECT_EQ(camera.localPosition(), (Vec3{10, 0, 10})) << "left on the last pose";
    EXPECT_EQ(cinimatic.localPosition(), Vec3{}) << "only the target moves";
    seconds(2);
    EXPECT_EQ(ended, 1);

    cinimatic.setActive(true); // a restarted level plays its cut-scene again
    // No frame has run since the activation, so the first pose must be set by the activation
    // itself.
    EXPECT_EQ(camera.localPosition(), Vec3{}) << "back on the first pose at once";
    seconds(3.1f);
    EXPECT_EQ(ended, 2);
}

TEST_F(TimelineTest, StoppingDoesNotRaiseTheEnd) {
    cinimatic.setActive(true);
    seconds(1);
    timeline.stop();
    seconds(3);
    EXPECT_EQ(ended, 0);
    // A stop leaves the target at the pose it had reached, halfway along the first span.
    EXPECT_NEAR(camera.localPosition().x, 5, 1e-3f);
    cinimatic.setActive(false);
    EXPECT_EQ(ended, 0);
}

} // namespace
} // namespace hr
