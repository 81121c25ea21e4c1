#include "engine/render/QualityGovernor.h"

#include <gtest/gtest.h>

#include <vector>

namespace hr {
namespace {

constexpr float kBudget = 1.0f / 60.0f;

// Feeds whole runs of frames of one length; returns the level after them.
int afterRuns(QualityGovernor& governor, float seconds, int runs = 1) {
    for (int i = 0; i < runs * QualityGovernor::kRun; ++i) governor.addFrame(seconds);
    return governor.level();
}

// A single run is enough for a decision, and the step grows with the overrun: against 16.7 ms,
// 17.2 ms is 1.03 times the budget, 21 ms is 1.26, 34 ms is 2.04 and 85 ms is 5.1.
TEST(QualityGovernorTest, FrameTimesDecideHowFarTheLevelSteps) {
    const struct {
        const char* what;
        float seconds;
        int level;
    } cases[] = {
        {"frames within the budget keep the full look", 0.016f, kBestQuality},
        {"a display's own pace just above the budget changes nothing", 0.0172f, kBestQuality},
        {"frames a quarter too slow step down one level", 0.021f, kBestQuality + 1},
        {"frames twice too slow step down two", 0.034f, kBestQuality + 2},
        {"frames five times too slow need the lowest level", 0.085f, kLowestQuality},
    };
    for (const auto& c : cases) {
        QualityGovernor governor(kBudget);
        EXPECT_EQ(afterRuns(governor, c.seconds), c.level) << c.what;
    }
}

// Frames longer than a stall: one alone is a load or a screenshot; a string of them, or stalls that
// keep coming back among quick frames (a browser waiting for its GPU), are the machine.
TEST(QualityGovernorTest, StallsCountWhenTheyComeAfterSlowFramesOrComeBack) {
    struct Stretch {
        float seconds;
        int frames;
    };
    const struct {
        const char* what;
        std::vector<Stretch> frames;
        int level;
    } cases[] = {
        {"a lone stall among quick frames", {{0.012f, 30}, {0.8f, 1}, {0.012f, 30}}, kBestQuality},
        {"a load and then the first frame's shaders", {{0.012f, 25}, {1.5f, 1}, {0.4f, 1}, {0.012f, 40}}, kBestQuality},
        {"the very first frame, which waited for the scene", {{2.0f, 1}, {0.012f, 40}}, kBestQuality},
        {"every frame 0.8 s long, within six frames", {{0.8f, 6}}, kLowestQuality},
        {"every frame a third of a second", {{0.3f, 8}}, kLowestQuality},
        {"frames either side of the stall limit", {{0.2f, 1}, {0.3f, 1}, {0.2f, 1}, {0.3f, 1}, {0.2f, 1}, {0.3f, 1}},
         kLowestQuality},
        {"slow frames with a stall among them", {{0.05f, 10}, {0.6f, 1}, {0.05f, 10}}, kBestQuality + 2},
        {"quick frames stalling again every 40 frames",
         {{0.0165f, 40}, {0.5f, 1}, {0.0165f, 40}, {0.5f, 1}, {0.0165f, 40}, {0.5f, 1}, {0.0165f, 40}},
         kLowestQuality},
        {"stalls more than five seconds apart", {{0.012f, 500}, {0.8f, 1}, {0.012f, 500}, {0.8f, 1}, {0.012f, 500}},
         kBestQuality},
    };
    for (const auto& c : cases) {
        QualityGovernor governor(kBudget);
        for (const Stretch& stretch : c.frames) {
            for (int i = 0; i < stretch.frames; ++i) governor.addFrame(stretch.seconds);
        }
        EXPECT_EQ(governor.level(), c.level) << c.what;
    }
}

TEST(QualityGovernorTest, ASlowMachineSettlesOnTheLowestLevel) {
    QualityGovernor governor(kBudget);
    EXPECT_EQ(afterRuns(governor, 0.05f, 10), kLowestQuality);
    EXPECT_FALSE(governor.addFrame(0.05f)) << "there is nothing lower to step to";
}

TEST(QualityGovernorTest, OneSlowFrameAmongQuickOnesMovesNothing) {
    QualityGovernor governor(kBudget);
    // The mean here is (0.1 + 6 * 0.012) / 7, about 24.6 ms, which is worse than the steady 21 ms
    // that costs a level. A governor that went by the plain average would fail this test.
    for (int i = 0; i < 5 * QualityGovernor::kRun; ++i) governor.addFrame(i % 7 == 0 ? 0.1f : 0.012f);
    EXPECT_EQ(governor.level(), kBestQuality);
}

TEST(QualityGovernorTest, ALevelThatWasTooSlowIsTriedAgainOnlyAfterAWhile) {
    QualityGovernor governor(kBudget);
    ASSERT_EQ(afterRuns(governor, 0.021f), 1);
    // Plenty to spare at the lower level, but the better one just proved too slow.
    EXPECT_EQ(afterRuns(governor, 0.008f, 2), 1);
    // Retry time divided by the seconds in one run gives the runs to wait. The cast drops the
    // fraction, so the added 1 rounds up: 12.5 runs would become 13.
    const int runsToWait = static_cast<int>(QualityGovernor::kRetryAfter / (0.008f * QualityGovernor::kRun)) + 1;
    EXPECT_EQ(afterRuns(governor, 0.008f, runsToWait), kBestQuality);
}

TEST(QualityGovernorTest, ALevelNeverTriedIsSteppedUpToAtOnce) {
    // Starting at the lowest level leaves no record of a better one failing, so one quick run is
    // enough to climb, and by one level rather than straight to the best.
    QualityGovernor governor(kBudget, kLowestQuality);
    EXPECT_EQ(afterRuns(governor, 0.008f), kLowestQuality - 1);
}

// Found by playing: a window whose frames are paced to 60 a second never stepped back up, since
// every frame then lasts the budget; the pacing's wait is time to spare.
TEST(QualityGovernorTest, APacedFramesWaitIsTimeToSpare) {
    QualityGovernor paced(kBudget, kLowestQuality);
    for (int i = 0; i < QualityGovernor::kRun; ++i) paced.addFrame(kBudget, kBudget - 0.006f);
    EXPECT_EQ(paced.level(), kLowestQuality - 1) << "6 ms of drawing in each paced frame";
    QualityGovernor busy(kBudget, kLowestQuality);
    for (int i = 0; i < QualityGovernor::kRun; ++i) busy.addFrame(kBudget, 0.001f);
    EXPECT_EQ(busy.level(), kLowestQuality) << "15.7 ms of drawing leaves nothing to spare";
}

// Found by playing: the frames that build a race's scenes (each a few tenths of a second, one after
// another) read as a machine that cannot draw, and the whole race ran at the lowest level.
TEST(QualityGovernorTest, TheFramesThatBuildAScenePassUnjudged) {
    QualityGovernor governor(kBudget);
    for (int i = 0; i < 10; ++i) governor.addFrame(0.012f);
    governor.sceneBuilt();
    for (int i = 0; i < QualityGovernor::kSettleFrames; ++i) EXPECT_FALSE(governor.addFrame(0.4f)) << i;
    EXPECT_EQ(afterRuns(governor, 0.012f), kBestQuality);
    EXPECT_EQ(afterRuns(governor, 0.034f), kBestQuality + 2) << "once settled, frames count again";
}

} // namespace
} // namespace hr
