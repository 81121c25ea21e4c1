/*
 * Drives an animator through whole engine frames and records the clip events it raises. A clip is
 * tied to a bool parameter: turning that on starts the clip, frames advance it in scaled game
 * time, and the handlers append the event names to one list that the tests compare. The cases
 * cover long frames, stopped time, stopping and replaying, a handler that stops its own clip,
 * deactivation, and warnings for unknown names.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hr {
namespace {

// The event names in order of their key times, which is the order they must fire in.
const std::vector<std::string> kSteps = {"CountDownBegin", "CountDownReady", "CountDown_3",   "CountDown_2",
                                         "CountDown_1",    "CountDown_Go",   "CountDownEnded"};

// Given out of order on purpose: the clip sorts its keys.
std::shared_ptr<const AnimationClip> countdownClip() {
    // The length equals the time of the last key, so the final event falls exactly on the clip's
    // end.
    return std::make_shared<const AnimationClip>("CountDown", 5.0f,
                                                 std::vector<AnimationEvent>{{4.5f, "CountDown_Go"},
                                                                             {0, "CountDownBegin"},
                                                                             {1, "CountDownReady"},
                                                                             {2, "CountDown_3"},
                                                                             {3, "CountDown_2"},
                                                                             {4, "CountDown_1"},
                                                                             {5, "CountDownEnded"}});
}

// Members are built in the order written, and the scene and the animator come out of the engine,
// so the engine has to stay first.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
    Animator& animator = scene.createRoot("StartingPoint").addComponent<Animator>();
    std::vector<std::string> fired;

    AnimatorTest() {
        engine.time().setMaximumDeltaTime(10); // let single frames jump over several keys
        animator.playWhen("Begun", countdownClip());
        for (const std::string& step : kSteps) animator.bindEvent(step, [this, step] { fired.push_back(step); });
    }
    // Runs whole frames until the time is reached, so it can overshoot by up to one frame: 8 s in
    // frames of 2.5 s makes four frames, or 10 s.
    void runFor(float seconds, float step) {
        for (float t = 0; t < seconds; t += step) engine.frame(step);
    }
};

TEST_F(AnimatorTest, KeysFireInOrderOnceEachWhateverTheFrameLength) {
    // The steps run from a usual frame to one of 6 s, which is longer than the clip and must fire
    // all seven keys at once.
    for (float step : {1.0f / 60.0f, 0.35f, 2.5f, 6.0f}) {
        fired.clear();
        // A finished clip starts again only when its parameter goes from off to on, so it is
        // turned off first.
        animator.setBool("Begun", false);
        animator.setBool("Begun", true);
        runFor(8, step);
        EXPECT_EQ(fired, kSteps) << "frames of " << step << " s";
        EXPECT_FALSE(animator.isPlaying());
        EXPECT_EQ(animator.currentClip()->name(), "CountDown") << "the finished clip holds";
    }
}

TEST_F(AnimatorTest, ClipWaitsForItsParameter) {
    runFor(2, 0.1f);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(animator.currentClip(), nullptr);
    animator.setBool("Begun", true);
    EXPECT_TRUE(animator.getBool("Begun"));
    EXPECT_TRUE(animator.isPlaying());
    // Eleven frames, about 1.1 s. The odd 0.05 keeps the end away from a key, where float rounding
    // could decide whether it fires.
    runFor(1.05f, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"CountDownBegin", "CountDownReady"}));
}

TEST_F(AnimatorTest, NothingAdvancesWhileTimeScaleIsZero) {
    engine.time().setTimeScale(0); // the objective panel opens as the countdown is armed
    animator.setBool("Begun", true);
    runFor(10, 0.1f);
    EXPECT_TRUE(fired.empty()) << "not even the key at 0";
    engine.time().setTimeScale(1);
    runFor(1.55f, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"CountDownBegin", "CountDownReady"}));

    engine.time().setTimeScale(0); // the pause panel opens mid-countdown
    runFor(10, 0.1f);
    EXPECT_EQ(fired.size(), 2u);
    // Sixteen frames of 0.1 s ran before the pause. The tolerance is about half a frame, so a
    // single frame counted during the pause would fail.
    EXPECT_NEAR(animator.playbackTime(), 1.6f, 0.051f);
    engine.time().setTimeScale(1);
    runFor(0.5f, 0.1f);
    EXPECT_EQ(fired.back(), "CountDown_3") << "resumed where it stood";
}

TEST_F(AnimatorTest, ParameterTurnedOffStopsTheClipAndOnAgainReplaysIt) {
    animator.setBool("Begun", true);
    runFor(2.05f, 0.1f);
    animator.setBool("Begun", false);
    EXPECT_EQ(animator.currentClip(), nullptr);
    runFor(5, 0.1f);
    EXPECT_EQ(fired.size(), 3u) << "no key after the stop";
    fired.clear();
    animator.setBool("Begun", true);
    runFor(6, 0.1f);
    EXPECT_EQ(fired, kSteps) << "replayed from the start";
    fired.clear();
    animator.setBool("Begun", true);
    runFor(6, 0.1f);
    EXPECT_TRUE(fired.empty()) << "a held clip does not replay while its parameter stays true";
}

TEST_F(AnimatorTest, HandlerThatStopsTheClipEndsTheWalkAtOnce) {
    // Takes the place of the handler bound in the fixture, which is why the plain name of this
    // step is missing from the expected list.
    animator.bindEvent("CountDown_3", [this] {
        fired.push_back("stop at 3");
        animator.setBool("Begun", false);
    });
    animator.setBool("Begun", true);
    // The stop comes in the middle of this frame's walk over the keys, so the animator has to
    // notice it after the handler returns and drop those from 3 s on.
    engine.frame(6); // one frame spans every key
    EXPECT_EQ(fired, (std::vector<std::string>{"CountDownBegin", "CountDownReady", "stop at 3"}));
}

TEST_F(AnimatorTest, DeactivationResetsAndActivationResumesFromTheParameter) {
    animator.setBool("Begun", true);
    runFor(2.05f, 0.1f);
    animator.node().setActive(false);
    EXPECT_EQ(animator.currentClip(), nullptr);
    fired.clear();
    // The parameter is not set again: it kept its value while the node was inactive, and the clip
    // starts over from its first key.
    animator.node().setActive(true);
    runFor(1.05f, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"CountDownBegin", "CountDownReady"}));
}

TEST_F(AnimatorTest, UnknownNamesWarnOncePerName) {
    // A second animator without handlers, since the fixture's own has every step bound and would
    // have nothing to warn about.
    Animator& bare = scene.createRoot("Bare").addComponent<Animator>();
    bare.playWhen("Begun", countdownClip());
    LogCapture log;
    bare.setBool("Begn", true);
    bare.setBool("Begn", true);
    EXPECT_FALSE(bare.getBool("Begn"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Begn"));

    // Drops the warning about the misspelt parameter, so the count below holds event names alone.
    log.clear();
    // Two full playbacks raise each event twice, yet the expected count is 7 and not 14.
    for (int round = 0; round < 2; ++round) {
        bare.setBool("Begun", false);
        bare.setBool("Begun", true);
        runFor(6, 0.5f);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), static_cast<int>(kSteps.size())) << "one per unbound event name";
    EXPECT_TRUE(log.contains("CountDown_Go"));
}

} // namespace
} // namespace hr
