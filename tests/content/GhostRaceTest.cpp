// The ghost of the best run, on the real scenes: recorded in one race, flown in the next.
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/GamePlayManager.h"
#include "game/replay/GhostRacer.h"
#include "game/replay/GhostRun.h"
#include "game/vehicles/Player.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kLongestRaceFrames = 60 * 60 * 15;

// A race on the autopilot whose progress (and ghosts) are kept in `dataDir`.
struct Race {
    Race(const std::filesystem::path& dataDir, int level) : engine(options(dataDir)), session(engine, {1, level, 1, true, true}) {
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        createSoundManager(engine);
        EXPECT_TRUE(session.start());
    }
    static EngineOptions options(const std::filesystem::path& dataDir) {
        EngineOptions o;
        o.seed = 7;
        o.settingsFile = dataDir / "settings.db";
        return o;
    }
    RaceOutcome toTheEnd(const std::function<void()>& eachFrame = [] {}) {
        for (int i = 0; i < kLongestRaceFrames && !session.atResult(); ++i) {
            session.frame(kFrameTime);
            eachFrame();
        }
        EXPECT_TRUE(session.atResult());
        return session.outcome();
    }
    Node* ghost() {
        const GhostRacer* racer = engine.scenes().findComponent<GhostRacer>(true);
        return racer ? racer->Ghost() : nullptr;
    }

    Engine engine;
    RaceSession session;
};

std::filesystem::path ghostFile(const TempDir& dir, int level) { return dir.path / "ghosts" / ("R1L" + std::to_string(level) + ".ghost"); }

// The same seed on the autopilot flies the same race again, so the ghost of the first must lie on
// the player's ship all the way round the second; and, touching nothing, it changes nothing.
TEST(GhostRaceTest, TheBestRunFliesAgainSeeThroughAndTouchingNothing) {
    TempDir dir;
    const RaceOutcome first = Race(dir.path, 2).toTheEnd();
    ASSERT_TRUE(std::filesystem::exists(ghostFile(dir, 2)));
    EXPECT_LT(std::filesystem::file_size(ghostFile(dir, 2)), 24u * 1024) << "a ghost takes a few kB";

    Race second(dir.path, 2);
    second.session.frame(kFrameTime);
    Node* ghost = second.ghost();
    ASSERT_NE(ghost, nullptr) << "no ghost in the next race of the level";
    EXPECT_TRUE(ghost->getComponentsInChildren<Collider>(true).empty());
    const MeshRenderer* look = ghost->getComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(look, nullptr);
    EXPECT_LT(look->material.color.a, 1) << "the ghost must be see-through";

    float farthest = 0;
    int racingFrames = 0;
    const RaceOutcome again = second.toTheEnd([&] {
        const GamePlayManager* manager = GamePlayManager::Instance.get();
        if (!manager || !manager->GamePlayBegun() || !Player::Instance) return;
        ++racingFrames;
        farthest = std::max(farthest, distance(ghost->position(), Player::Instance->node().position()));
    });
    EXPECT_GT(racingFrames, 60 * 30);
    // Samples ten times a second, taken within a physics step, may trail the ship by about one
    // step's travel (a metre at top speed); a sample out of step would be six metres off.
    EXPECT_LT(farthest, 1.5f) << "the ghost strays from the run it recorded";
    EXPECT_EQ(again.time, first.time);
    EXPECT_EQ(again.position, first.position);
}

struct SavedGhostCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> before; // what the level's ghost file holds first
    bool endWithM;
    bool replaced;
    const char* logLine = nullptr;
};

class GhostKeepingTest : public ::testing::TestWithParam<SavedGhostCase> {};

// Only a full race faster than the saved ghost replaces it; a damaged ghost is ignored (one log
// line) and the race's run takes its place.
TEST_P(GhostKeepingTest, TheFasterFullRaceIsKept) {
    const SavedGhostCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path file = ghostFile(dir, 1);
    std::filesystem::create_directories(file.parent_path());
    c.before(file);
    const auto bytesBefore = std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    LogCapture log;
    Race race(dir.path, 1);
    if (c.endWithM) {
        for (int i = 0; i < 60 * 30 && !(GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun()); ++i) {
            race.session.frame(kFrameTime);
        }
        race.engine.input().setKey("M", true);
    }
    const RaceOutcome outcome = race.toTheEnd();
    const std::optional<GhostRun> kept = GhostRun::load(file);
    if (c.replaced) {
        ASSERT_TRUE(kept) << c.name;
        EXPECT_FLOAT_EQ(kept->raceSeconds, outcome.raceSeconds) << c.name;
    } else {
        EXPECT_EQ(std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0, bytesBefore) << c.name;
    }
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine)) << c.name;
    }
}

void writeRun(const std::filesystem::path& file, float seconds) {
    GhostRun run;
    run.raceSeconds = seconds;
    run.poses = {{{0, 0, 0}, {}}, {{0, 0, 5}, {}}};
    ASSERT_TRUE(run.save(file));
}

INSTANTIATE_TEST_SUITE_P(
    Ghosts, GhostKeepingTest,
    ::testing::Values(SavedGhostCase{"none yet", [](const auto&) {}, false, true},
                      SavedGhostCase{"a slower one", [](const auto& f) { writeRun(f, 999); }, false, true},
                      SavedGhostCase{"a faster one", [](const auto& f) { writeRun(f, 5); }, false, false},
                      SavedGhostCase{"a damaged one", [](const auto& f) { std::ofstream(f) << "HRGH garbage"; }, false, true,
                                     "R1L1.ghost ignored"},
                      SavedGhostCase{"none, race ended with M", [](const auto&) {}, true, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace hr
