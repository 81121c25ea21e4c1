// A whole headless race: how fast the game simulates and what a racing frame allocates.
#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/Player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kThreeLapLevel = 2; // its catalogue entry races three laps with six ships
// 54,000 frames, or 15 simulated minutes at 60 frames a second: the cap that ends raceOnce when
// the session never reaches its result.
constexpr int kLongestRaceFrames = 60 * 60 * 15;

// The engine is declared before the session that holds on to it, so it is built first and
// destroyed last. The constructor registers content and creates both managers before starting the
// session.
struct RaceWorld {
    RaceWorld() {
        engine.setFramesSeen(false); // raced as the headless game races it
        auto controller = std::make_shared<hr::ControllerSceneSettings>();
        controller->contentDir = hr::contentDirectory();
        hr::registerContent(engine, controller);
        hr::createGameManager(engine);
        hr::createSoundManager(engine);
        session.start();
    }
    // False both before the start and after the player finishes, so callers can wait on it and
    // also stop on it. Either instance may still be null during the lead-in.
    bool racing() const {
        const auto* manager = hr::GamePlayManager::Instance.get();
        const auto* player = hr::Player::Instance.get();
        return manager && manager->GamePlayBegun() && player && !player->raceEnded;
    }
    hr::Engine engine;
    hr::RaceSession session{engine, hr::RaceSetup{1, kThreeLapLevel, 1, true, true}};
};

// The lead-in runs before the state loop, which keeps it out of the timing.
void BM_RaceFrame(benchmark::State& state) {
    RaceWorld world;
    while (!world.racing()) world.session.frame(kFrameTime);
    for (auto _ : state) {
        if (!world.racing()) break;
        world.session.frame(kFrameTime);
    }
}
// 3000 frames are 50 simulated seconds of racing.
BENCHMARK(BM_RaceFrame)->Iterations(3000);

struct RaceFigures {
    double simulatedPerWallSecond = 0;
    double allocationsPerRacingFrame = 0;
};

// The clock covers every frame, lead-in included, but not building the world: 180 simulated
// seconds in 2 wall seconds give 90.
RaceFigures raceOnce() {
    RaceWorld world;
    std::uint64_t racingFrames = 0, racingAllocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kLongestRaceFrames && !world.session.atResult(); ++frame) {
        // Allocations count only once the race has settled into its stride, past its first lap.
        const bool counted = world.racing() && world.engine.time().time() > 60;
        const auto before = hr::bench::allocationCount();
        world.session.frame(kFrameTime);
        if (counted) {
            ++racingFrames;
            racingAllocations += hr::bench::allocationCount() - before;
        }
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    RaceFigures figures;
    figures.simulatedPerWallSecond = world.engine.time().time() / wall.count();
    // 500 allocations over 2000 frames give 0.25, which integer division would cut to 0. With no
    // counted frames the figure is 0.
    figures.allocationsPerRacingFrame = racingFrames ? static_cast<double>(racingAllocations) / racingFrames : 0;
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    hr::Log::setStderrLevel(hr::LogLevel::Warning); // the race's progress lines would drown the figures
    hr::bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The benchmark's world is local and already destroyed here, so the two races never share the
    // static instances racing() reads.
    const RaceFigures figures = raceOnce();
    hr::bench::printFigure("sim_speed", figures.simulatedPerWallSecond, "simulated_s_per_wall_s");
    hr::bench::printFigure("race_frame_allocations", figures.allocationsPerRacingFrame, "allocations");
    return 0;
}
