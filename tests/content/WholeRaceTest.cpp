#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/vehicles/AiShip.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Fifteen minutes of race time at 60 frames a second, 54000 frames, so a race that gets stuck
// still ends.
constexpr int kLongestRaceFrames = 60 * 60 * 15;

// A whole race on a fresh engine, the way the game runs it, with the player on the autopilot.
RaceOutcome race(int level, std::uint64_t seed, float frameTime = kFrameTime) {
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    RaceSession session(engine, RaceSetup{1, level, 1, true, true});
    EXPECT_TRUE(session.start());
    const int longestRace = static_cast<int>(static_cast<float>(kLongestRaceFrames) * kFrameTime / frameTime);
    for (int frame = 0; frame < longestRace && !session.atResult(); ++frame) session.frame(frameTime);
    return session.outcome();
}

class WholeRaceTest : public ::testing::TestWithParam<int> {};

TEST_P(WholeRaceTest, EveryShipFinishesTheRaceOnTheTrack) {
    const RaceOutcome outcome = race(GetParam(), 7);
    ASSERT_TRUE(outcome.reachedResult) << "the race never reached the result scene";
    EXPECT_NE(outcome.status, GameOverStatus::None);
    EXPECT_GE(outcome.position, 1);
    // Six places: the player and the five opponents counted below.
    EXPECT_LE(outcome.position, 6);
    EXPECT_GT(outcome.raceSeconds, 20);
    ASSERT_EQ(outcome.opponentShares.size(), 5u);
    for (std::size_t i = 0; i < outcome.opponentShares.size(); ++i) {
        EXPECT_GE(outcome.opponentShares[i], 0.8f) << "opponent " << i + 1 << " fell behind or got stuck";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeRaceTest, ::testing::Values(1, 2, 3, 4, 5));

// A slow renderer (the browser's software WebGL draws 8 to 20 frames a second) plays the same race:
// frames of 1/20 s run three physics steps each, frames of 1/60 s one.
TEST_P(WholeRaceTest, ARaceAtTwentyFramesASecondEndsAsAtSixty) {
    const RaceOutcome fast = race(GetParam(), 7);
    const RaceOutcome slow = race(GetParam(), 7, 1.0f / 20.0f);
    ASSERT_TRUE(fast.reachedResult);
    ASSERT_TRUE(slow.reachedResult);
    EXPECT_EQ(slow.status, fast.status);
    EXPECT_EQ(slow.position, fast.position);
    EXPECT_EQ(slow.coins, fast.coins);
    // The race itself is the same step for step; only the clock, which counts whole frames from the
    // control scene's load through the fly-by, reads up to a few 1/20 s frames apart.
    EXPECT_NEAR(slow.raceSeconds, fast.raceSeconds, 0.15f) << fast.time << " at 60 frames a second";
    ASSERT_EQ(slow.opponentShares.size(), fast.opponentShares.size());
    for (std::size_t i = 0; i < fast.opponentShares.size(); ++i) {
        EXPECT_NEAR(slow.opponentShares[i], fast.opponentShares[i], 0.005f) << "opponent " << i + 1;
    }
}

TEST(WholeRaceRepeatTest, OneSeedGivesTheSameRaceTwice) {
    const RaceOutcome first = race(4, 11);
    const RaceOutcome second = race(4, 11);
    ASSERT_TRUE(first.reachedResult);
    EXPECT_EQ(first.status, second.status);
    EXPECT_EQ(first.position, second.position);
    // Compared without a tolerance: the same seed has to repeat the run exactly, not roughly.
    EXPECT_EQ(first.time, second.time);
    EXPECT_EQ(first.coins, second.coins);
    EXPECT_EQ(first.opponentShares, second.opponentShares);
}

// The opponents' cruising thrusts, read as soon as the level stands (not the showroom's ship),
// after whatever drew from the engine's random numbers before (particles, another race).
std::vector<float> opponentPace(bool throughMenus, int drawsBefore) {
    Engine engine;
    for (int i = 0; i < drawsBefore; ++i) engine.random().nextU32();
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    RaceSession session(engine, RaceSetup{1, 1, 1, true, true, throughMenus});
    EXPECT_TRUE(session.start());
    std::vector<float> pace;
    // Stops after the first frame in which an opponent is found, so all thrusts come from that
    // same frame. If none ever appears the result is an empty list.
    for (int frame = 0; frame < kLongestRaceFrames && pace.empty(); ++frame) {
        session.frame(kFrameTime);
        for (const AiShip* ship : engine.scenes().findComponents<AiShip>(true)) {
            // The parent's name tells the race's opponents from other AiShips, such as the
            // showroom's when the race is reached through the menus.
            const Node* container = ship->node().parent();
            if (container && container->name() == "EnemiesContainer") pace.push_back(ship->normalThrust);
        }
    }
    return pace;
}

// A race is the same whatever led to it: the menus, or anything that drew random numbers first.
TEST(WholeRaceRepeatTest, TheOpponentsPaceDoesNotDependOnThePathToTheRace) {
    const std::vector<float> straight = opponentPace(false, 0);
    // Without this check, three empty lists would compare equal and the test would pass with no
    // opponents at all.
    ASSERT_EQ(straight.size(), 5u);
    EXPECT_EQ(opponentPace(true, 0), straight);
    EXPECT_EQ(opponentPace(false, 1000), straight);
}

TEST(WholeRaceRepeatTest, AnotherSeedGivesTheOpponentsAnotherPace) {
    const RaceOutcome first = race(3, 1);
    const RaceOutcome second = race(3, 2);
    ASSERT_TRUE(first.reachedResult);
    ASSERT_TRUE(second.reachedResult);
    EXPECT_NE(first.opponentShares, second.opponentShares);
}

} // namespace
} // namespace hr
