// Races played the way a player plays them, on the real scenes and templates: faults that only
// show with the real ships, tracks, controls and cameras.
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/data/GameConstants.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/race/RaceTimeText.h"
#include "game/track/DroneCollision.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kLongestRaceFrames = 60 * 60 * 15;

// One race on a fresh engine; the session presses the objective panel's OK button.
struct Race {
    explicit Race(int level, bool autopilot = false) : engine(options()), session(engine, {1, level, 1, autopilot, true}) {
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        createSoundManager(engine);
        EXPECT_TRUE(session.start());
    }
    static EngineOptions options() {
        EngineOptions o;
        o.seed = 7;
        return o;
    }

    void frames(int count) {
        for (int i = 0; i < count && !session.atResult(); ++i) session.frame(kFrameTime);
    }
    bool runUntil(const std::function<bool()>& done, int most = kLongestRaceFrames) {
        for (int i = 0; i < most && !session.atResult(); ++i) {
            if (done()) return true;
            session.frame(kFrameTime);
        }
        return done();
    }
    bool begun() const { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); }
    Node& ship() const { return Player::Instance->node(); }
    Input& input() { return engine.input(); }

    Engine engine;
    RaceSession session;
};

float headingChange(float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; }

// The centre of one ship lies within the other's box footprint: one flies inside the other.
bool inside(const Node& a, const Node& b) {
    const Vec3 size = a.getComponent<BoxCollider>()->size();
    const Vec3 d = b.position() - a.position();
    return std::fabs(dot(d, a.right())) < size.x / 2 && std::fabs(dot(d, a.forward())) < size.z / 2 &&
           std::fabs(dot(d, a.up())) < size.y;
}

bool anyShipsInsideEachOther(const std::vector<AiShip*>& ships) {
    for (const AiShip* a : ships) {
        for (const AiShip* b : ships) {
            if (a != b && inside(a->node(), b->node())) return true;
        }
    }
    return false;
}

bool anySparks(Engine& engine) {
    for (const DroneCollision* ship : engine.scenes().findComponents<DroneCollision>(true)) {
        if (ship->spark1 && ship->spark1->activeSelf()) return true;
    }
    return false;
}

class PackTest : public ::testing::TestWithParam<int> {};

// Ships in the pack bump side to side; none slides through another, and only walls and drones
// strike sparks, so an ordinary race shows them now and then, not in most frames.
TEST_P(PackTest, ShipsNeverSitInsideEachOtherAndSparksStayRare) {
    Race race(GetParam(), true);
    int frames = 0, overlapping = 0, sparking = 0;
    for (; frames < kLongestRaceFrames && !race.session.atResult(); ++frames) {
        race.session.frame(kFrameTime);
        overlapping += anyShipsInsideEachOther(race.engine.scenes().findComponents<AiShip>(true));
        sparking += anySparks(race.engine);
    }
    ASSERT_TRUE(race.session.atResult());
    EXPECT_EQ(overlapping, 0) << "frames with one ship inside another, of " << frames;
    EXPECT_LT(sparking, frames / 10) << "frames with sparks, of " << frames;
}

INSTANTIATE_TEST_SUITE_P(Levels, PackTest, ::testing::Values(1, 2, 3, 4, 5));

struct EarlyAutopilotCase {
    const char* name;
    int level;
    bool inCutScene; // else two frames after OK
};

class EarlyAutopilotTest : public ::testing::TestWithParam<EarlyAutopilotCase> {};

// G before GO hands the ship over, but the autopilot neither steers nor moves it until the race
// begins; then it races to the result, right side up all the way.
TEST_P(EarlyAutopilotTest, GBeforeGoWaitsForTheStartThenFinishes) {
    const EarlyAutopilotCase& c = GetParam();
    Race race(c.level);
    Node* panel = race.engine.scenes().findPath("ObjectivePanel");
    ASSERT_NE(panel, nullptr);
    if (c.inCutScene) {
        race.frames(30);
    } else {
        ASSERT_TRUE(race.runUntil([&] { return panel->activeInHierarchy(); }));
        ASSERT_TRUE(race.runUntil([&] { return !panel->activeInHierarchy(); }));
        race.frames(2);
    }
    ASSERT_FALSE(race.begun());
    race.input().setKey("G", true);
    race.frames(1);
    race.input().setKey("G", false);
    ASSERT_TRUE(Player::Instance->autopilotState);

    const Vec3 start = race.ship().position();
    float lowestUp = 1, furthest = 0;
    race.runUntil([&] {
        lowestUp = std::min(lowestUp, dot(race.ship().up(), Vec3::up()));
        furthest = std::max(furthest, distance(race.ship().position(), start));
        return race.begun();
    });
    EXPECT_GT(lowestUp, 0.95f) << c.name << ": the ship pitched or rolled before GO";
    EXPECT_LT(furthest, 1.5f) << c.name << ": the ship moved before GO";

    race.runUntil([&] {
        if (Player::Instance) lowestUp = std::min(lowestUp, dot(race.ship().up(), Vec3::up()));
        return false;
    });
    ASSERT_TRUE(race.session.atResult()) << c.name << ": the race never reached the result scene";
    EXPECT_NE(race.session.outcome().status, GameOverStatus::None) << c.name;
    EXPECT_GT(lowestUp, 0.5f) << c.name << ": the ship turned over during the race";
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlyAutopilotTest,
                         ::testing::Values(EarlyAutopilotCase{"G in the cut-scene, level 1", 1, true},
                                           EarlyAutopilotCase{"G two frames after OK, level 1", 1, false},
                                           EarlyAutopilotCase{"G two frames after OK, level 2", 2, false},
                                           EarlyAutopilotCase{"G two frames after OK, level 3", 3, false},
                                           EarlyAutopilotCase{"G two frames after OK, level 4", 4, false},
                                           EarlyAutopilotCase{"G two frames after OK, level 5", 5, false}));

// Headless the screen is 1920×1080 like the canvas; pointer y counts up from the bottom.
constexpr Vec2 kPad{960, 600};
constexpr Vec2 kLeftButton{160, 160};
constexpr Vec2 kRightButton{400, 160};
constexpr Vec2 kBrakeButton{1760, 160};
constexpr int kPadFinger = 1;
constexpr int kButtonFinger = 2;

struct TouchCase {
    const char* name;
    std::function<void(Input&)> throttle; // from GO on
    std::function<void(Input&)> steer;    // 0.75 s later, for 1 s
    int turn;                             // -1 left, 0 straight, 1 right
};

class TouchControlsTest : public ::testing::TestWithParam<TouchCase> {};

// The touch pad, the round arrow buttons and the keyboard all drive the ship in the same race;
// a held key wins while held.
TEST_P(TouchControlsTest, EveryInputDrivesTheShip) {
    const TouchCase& c = GetParam();
    Race race(1);
    ASSERT_TRUE(race.runUntil([&] { return race.begun(); }));
    // Steered early, before the grid has closed up on the ships ahead.
    c.throttle(race.input());
    race.frames(45);
    EXPECT_GT(Player::Instance->Speed(), 20) << c.name << ": the ship did not speed up";
    const float before = heading(race.ship().rotation());
    c.steer(race.input());
    race.frames(60);
    const float turned = headingChange(before, heading(race.ship().rotation()));
    if (c.turn == 0) EXPECT_NEAR(turned, 0, 3) << c.name;
    else EXPECT_GT(turned * static_cast<float>(c.turn), 5) << c.name << ": turned " << turned << "°";
}

void padDown(Input& input) { input.pointerDown(kPadFinger, kPad); }
void wKey(Input& input) { input.setKey("W", true); }

INSTANTIATE_TEST_SUITE_P(
    Race, TouchControlsTest,
    ::testing::Values(
        TouchCase{"finger on the pad, no drag", padDown, [](Input&) {}, 0},
        TouchCase{"pad dragged right", padDown, [](Input& in) { in.pointerMove(kPadFinger, kPad + Vec2{500, 0}); }, 1},
        TouchCase{"pad dragged left", padDown, [](Input& in) { in.pointerMove(kPadFinger, kPad - Vec2{500, 0}); }, -1},
        TouchCase{"W key and the right arrow", wKey, [](Input& in) { in.pointerDown(kButtonFinger, kRightButton); }, 1},
        TouchCase{"pad and the left arrow", padDown, [](Input& in) { in.pointerDown(kButtonFinger, kLeftButton); }, -1},
        TouchCase{"pad dragged left while D is held",
                  padDown,
                  [](Input& in) {
                      in.pointerMove(kPadFinger, kPad - Vec2{500, 0});
                      in.setKey("D", true);
                  },
                  1}));

// Holding the brake button slows a ship the pad accelerates; letting go of everything brakes too.
TEST(TouchBrakeTest, TheBrakeButtonAndALiftedFingerSlowTheShip) {
    Race race(1);
    ASSERT_TRUE(race.runUntil([&] { return race.begun(); }));
    padDown(race.input());
    race.frames(120);
    const float cruising = Player::Instance->Speed();
    ASSERT_GT(cruising, 40) << "the pad did not speed the ship up";
    race.input().pointerDown(kButtonFinger, kBrakeButton);
    race.frames(60);
    const float braked = Player::Instance->Speed();
    EXPECT_LT(braked, cruising * 0.8f) << "the brake button did not slow the ship";
    race.input().pointerUp(kButtonFinger, kBrakeButton);
    race.input().pointerUp(kPadFinger, kPad);
    race.frames(60);
    EXPECT_LT(Player::Instance->Speed(), braked * 0.8f) << "lifting the finger did not brake";
}

// A player who never moves collects nothing, although the opponents' magnets take coins off the track.
TEST(CoinsTest, OnlyThePlayersOwnPickupsCount) {
    Race race(1);
    ASSERT_TRUE(race.runUntil([&] { return race.begun(); }));
    race.frames(60 * 40);
    const Level* level = GamePlayManager::Instance->Level();
    ASSERT_TRUE(level && level->coinsContainer);
    int taken = 0;
    for (const auto& coin : level->coinsContainer->children()) taken += !coin->activeSelf();
    EXPECT_GT(taken, 0) << "the opponents took no coin; the test shows nothing";
    EXPECT_EQ(GameConstants::collectedCoins, 0);
}

// After the finish the end camera circles the ship while the chase rig stands still; the recorded
// time reads as the clock did.
TEST(FinishViewTest, TheEndCameraLooksAtTheShipAfterTheFinish) {
    Race race(2, true);
    ASSERT_TRUE(race.runUntil([] { return Player::Instance && Player::Instance->raceEnded; }));
    race.frames(90);
    ASSERT_FALSE(race.session.atResult());
    const Camera* front = nullptr;
    for (const Camera* camera : race.engine.scenes().findComponents<Camera>()) {
        if (!camera->targetTexture && (!front || camera->depth > front->depth)) front = camera;
    }
    ASSERT_NE(front, nullptr);
    const Node& ship = race.ship();
    const Vec3 toShip = ship.position() - front->node().position();
    EXPECT_GT(dot(front->node().forward(), normalized(toShip)), 0.95f) << "the front camera does not look at the ship";
    EXPECT_LT(length(toShip), 40) << "the front camera is left behind";

    race.frames(kLongestRaceFrames);
    const RaceOutcome outcome = race.session.outcome();
    ASSERT_TRUE(outcome.reachedResult);
    EXPECT_EQ(RaceTimeText(outcome.raceSeconds).view(), outcome.time);
}

} // namespace
} // namespace hr
