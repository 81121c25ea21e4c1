/*
 * Checks the race clock at three levels: the text made from a number of seconds, a Timer alone in
 * an empty scene, and the Timer of a full race. The stand-alone fixture keeps its clock inactive
 * until start() has set the mode and length, and game time then moves only through seconds(). The
 * last test follows one clock from cut-scene to finish and compares it with what GameConstants
 * records.
 */
#include "RaceFixture.h"

#include "game/race/RaceTimeText.h"

#include <cmath>

namespace hr {
namespace {

TEST(RaceTimeTextTest, WholeMinutesThenSecondsWithHundredths) {
    // Minutes are not split into hours: 3725 s is 62 × 60 + 5 and reads 62:05.00, and from 100
    // minutes the field grows to three digits. Negative times read as zero.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {{0, "00:00.00"},       {59.99f, "00:59.99"}, {60, "01:00.00"},    {75.456f, "01:15.46"},
                 {599.5f, "09:59.50"}, {3725, "62:05.00"},  {6000.25f, "100:00.25"},
                 // Rounded before minutes and seconds are split, so the seconds never read 60.
                 {59.996f, "01:00.00"}, {119.999f, "02:00.00"}, {59.994f, "00:59.99"}, {-1, "00:00.00"}};
    for (const auto& c : cases) EXPECT_EQ(RaceTimeText(c.seconds).view(), c.shown) << c.seconds;
}

TEST(RaceTimeTextTest, TheRecordedSecondsAreTheShownOnes) {
    // The result is in seconds, rounded to hundredths: 75.456 becomes 75.46, the same value that
    // the text shows.
    EXPECT_DOUBLE_EQ(RaceTimeText::Rounded(59.996f), 60.0);
    EXPECT_DOUBLE_EQ(RaceTimeText::Rounded(75.456f), 75.46);
    EXPECT_DOUBLE_EQ(RaceTimeText::Rounded(-3), 0.0);
}

/// A clock on its own: it runs while a control manager exists or a race has begun.
class StandAloneTimerTest : public ::testing::Test {
protected:
    StandAloneTimerTest() {
        Node& node = scene.createRoot("Timer");
        // Inactive until start(), so the clock does not wake before its mode and length are set.
        node.setActive(false);
        node.addChild("TimerText").addComponent<Text>();
        timer = &node.addComponent<Timer>();
    }
    void start(bool countDown, float minutes) {
        timer->countDown = countDown;
        timer->totaltimeInMinutes = minutes;
        timer->node().setActive(true);
    }
    void addControlManager() { scene.createRoot("ControllerManager").addComponent<ControllerManager>(); }
    void seconds(float s) { engine.runFrames(static_cast<int>(s * 60 + 0.5f), 1.0f / 60); }
    const std::string& shown() const { return timer->timerText->text(); }

    Engine engine;
    // Created from the engine, so it has to be declared after it.
    Scene& scene = engine.scenes().createEmpty("Test");
    Timer* timer = nullptr;
};

TEST_F(StandAloneTimerTest, CountsUpOnlyWhileAControlManagerExistsOrTheRaceRuns) {
    start(false, 2);
    seconds(1);
    EXPECT_EQ(timer->TimeElapsedInSeconds(), 0);
    EXPECT_EQ(shown(), "");

    GamePlayManager& manager = scene.createRoot("GamePlayManager").addComponent<GamePlayManager>();
    // No control manager exists yet, so the begun race alone must be enough to run the clock.
    manager.gamePlayBegun = true;
    seconds(1);
    EXPECT_NEAR(timer->TimeElapsedInSeconds(), 1, 1e-3f);
    EXPECT_EQ(shown(), "00:01.00");
    EXPECT_EQ(timer->TimeElapsed, shown());

    // Now the other way round: no race runs, and the control manager alone keeps the clock going.
    manager.gamePlayBegun = false;
    addControlManager();
    engine.time().setTimeScale(0);
    seconds(1);
    EXPECT_EQ(shown(), "00:01.00") << "frozen game time";
    engine.time().setTimeScale(1);
    seconds(1.5f);
    // The 1 s from before plus 1.5 s now; the frozen second added nothing.
    EXPECT_EQ(shown(), "00:02.50");
}

TEST_F(StandAloneTimerTest, CountingDownShowsTheTimeLeftAndStopsAtItsLastPositiveValue) {
    addControlManager();
    start(true, 0.025f); // 1.5 s
    seconds(1);
    EXPECT_EQ(shown(), "00:00.50");
    // Brings the total to 1.6 s, just past the 1.5 s allowed, so the display already holds its
    // last value.
    seconds(0.6f);
    const std::string last = shown();
    LogCapture log;
    // The capture starts after the time ran out, so it sees exactly these 30 frames and one line
    // from each.
    seconds(0.5f);
    EXPECT_EQ(shown(), last) << "the display stops at its last positive value";
    int timeIsUp = 0;
    for (const LogLine& line : log.lines()) timeIsUp += line.text == "time is up";
    EXPECT_EQ(timeIsUp, 30) << "once a frame";
    EXPECT_EQ(timer->TimeElapsed, "") << "the race time text is never written";
    // 1 + 0.6 + 0.5 s: the count goes on although the display has stopped.
    EXPECT_NEAR(timer->TimeElapsedInSeconds(), 2.1f, 1e-3f) << "still counting";
}

class RaceTimerTest : public RaceFixture {};

TEST_F(RaceTimerTest, TheRecordedTimeCountsCutSceneAndCountdownButNotTheObjectivePanel) {
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 2});
    runToObjective();
    const Timer& timer = *ControllerUiManager::instance->Timer();
    const float atObjective = timer.TimeElapsedInSeconds();
    // The tolerance of 0.05 s is three frames, room for the few in which the scenes start up.
    EXPECT_NEAR(atObjective, 2, 0.05f) << "the cut-scene counts";
    // Ten seconds' worth of frames. The comparison below is exact, because stopped game time must
    // add nothing at all.
    frames(600);
    EXPECT_EQ(timer.TimeElapsedInSeconds(), atObjective);
    closeObjective();
    ASSERT_TRUE(runUntil([] { return GamePlayManager::Instance->GamePlayBegun(); }, 600));
    seconds(1);
    GamePlayManager::Instance->RaceEnded();
    // The 3 s are the countdown's six gaps of 0.5 s, and the 1 s is the racing since.
    EXPECT_NEAR(GameConstants::timeElapsedInSeconds, atObjective + 3 + 1, 0.05f) << "countdown and racing count";
    EXPECT_EQ(GameConstants::timeElapsed, timer.TimeElapsed);
    EXPECT_EQ(GameConstants::timeElapsed, timer.timerText->text());
    // The recorded seconds are the shown ones, so a best time compares with what the player saw.
    const float hundredths = GameConstants::timeElapsedInSeconds * 100;
    // A time rounded to hundredths gives a whole number when multiplied by 100, apart from float
    // error.
    EXPECT_NEAR(hundredths, std::round(hundredths), 1e-3f);
    EXPECT_EQ(RaceTimeText(GameConstants::timeElapsedInSeconds).view(), GameConstants::timeElapsed);
}

} // namespace
} // namespace hr
