// Frame rate of a real race (region 1, level 1, the autopilot driving) in a 1280x720 window under
// the software renderer, and the CPU a frame spends outside drawing. Without a display it draws on
// SDL's off-screen driver; `make bench` runs it under `xvfb-run` where that is installed, once on
// the whole machine and once pinned to two cores (`--suffix _2cores` names those figures). The
// renderer picks its quality from the frame time, as in the game; `--quality N` holds a level.
#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/art/FontLookup.h"
#include "content/art/SoundBank.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/sdl/WindowedApplication.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/Player.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kLongestLeadIn = 60 * 60; // frames of cut-scene and countdown before giving up
constexpr int kSettlingFrames = 60;     // racing frames drawn before measuring: glyphs baked, buffers grown
constexpr int kMeasuredFrames = 600;    // ten seconds of racing

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// What the measured frames cost, summed over them.
struct FrameCosts {
    int frames = 0;
    double wallSeconds = 0;
    double renderWallSeconds = 0;
    double engineFrameCpuSeconds = 0; // the main thread's, across the engine's whole frame
    double renderCpuSeconds = 0;      // the main thread's, inside the render stage
    double processCpuSeconds = 0;     // every thread's, the software renderer's included
    std::uint64_t allocations = 0;
    std::uint64_t renderAllocations = 0;
};

/// The game's race in the game's window, with its frames timed stage by stage.
class WindowedRace {
public:
    explicit WindowedRace(int quality) : quality_(quality), app_(engine_, windowOptions()) {
        hr::SoundBank::instance().addTo(engine_.clips());
        auto controller = std::make_shared<hr::ControllerSceneSettings>();
        controller->contentDir = hr::contentDirectory();
        hr::registerContent(engine_, controller);
        hr::createGameManager(engine_);
        hr::createSoundManager(engine_);
        started_ = session_.start();
    }

    /// False when the race could not be loaded or no window with GL can be opened here.
    bool open() {
        if (!started_ || !app_.open()) return false;
        // Draws as the window's render stage does, with stopwatches around it.
        engine_.setRenderStage([this] { timedRender(); });
        return true;
    }

    /// Runs through the cut-scene and the countdown into the race; false if it never starts.
    bool leadIn() {
        for (int frame = 0; frame < kLongestLeadIn && !racing(); ++frame) app_.runFrame(kFrameTime);
        for (int frame = 0; frame < kSettlingFrames && racing(); ++frame) app_.runFrame(kFrameTime);
        return racing();
    }

    bool racing() const {
        const auto* manager = hr::GamePlayManager::Instance.get();
        const auto* player = hr::Player::Instance.get();
        return manager && manager->GamePlayBegun() && player && !player->raceEnded;
    }

    void startMeasuring() {
        costs_ = {};
        measuredFrom_ = engine_.time().time();
        allocationsAtStart_ = hr::bench::allocationCount();
        processCpuAtStart_ = processCpuSeconds();
        wallAtStart_ = Clock::now();
    }
    void runFrame() {
        app_.runFrame(kFrameTime);
        ++costs_.frames;
    }
    void stopMeasuring() {
        costs_.wallSeconds = std::chrono::duration<double>(Clock::now() - wallAtStart_).count();
        costs_.processCpuSeconds = processCpuSeconds() - processCpuAtStart_;
        costs_.allocations = hr::bench::allocationCount() - allocationsAtStart_;
    }

    const FrameCosts& costs() const { return costs_; }
    double measuredFrom() const { return measuredFrom_; }
    hr::GlRenderer& renderer() { return *app_.renderer(); }

private:
    hr::WindowOptions windowOptions() {
        hr::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false; // measure the drawing, not the display's refresh
        options.renderQuality = quality_;
        options.sound = false;
        options.fonts = hr::findUiFonts();
        options.beforeFrame = [this](float seconds) {
            session_.beforeFrame(seconds);
            engineFrameCpuStart_ = threadCpuSeconds();
        };
        options.afterFrame = [this] {
            costs_.engineFrameCpuSeconds += threadCpuSeconds() - engineFrameCpuStart_;
            session_.afterFrame();
        };
        return options;
    }

    void timedRender() {
        const auto allocationsBefore = hr::bench::allocationCount();
        const double cpuBefore = threadCpuSeconds();
        const auto wallBefore = Clock::now();
        renderer().render(engine_.platform().screenWidth(), engine_.platform().screenHeight());
        costs_.renderWallSeconds += std::chrono::duration<double>(Clock::now() - wallBefore).count();
        costs_.renderCpuSeconds += threadCpuSeconds() - cpuBefore;
        costs_.renderAllocations += hr::bench::allocationCount() - allocationsBefore;
    }

    int quality_;
    hr::Engine engine_;
    hr::RaceSession session_{engine_, hr::RaceSetup{1, 1, 1, true, true}};
    hr::WindowedApplication app_;
    bool started_ = false;
    double engineFrameCpuStart_ = 0;
    FrameCosts costs_;
    double measuredFrom_ = 0;
    std::uint64_t allocationsAtStart_ = 0;
    double processCpuAtStart_ = 0;
    Clock::time_point wallAtStart_;
};

std::string whereItDraws() {
    if (const char* display = std::getenv("DISPLAY")) return std::string("the X display ") + display;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return std::string("SDL's ") + (driver ? driver : "default") + " video driver";
}

void printFigures(WindowedRace& race, const std::string& suffix) {
    const FrameCosts& costs = race.costs();
    const double frames = costs.frames;
    const hr::RenderStats& drawn = race.renderer().stats();
    std::printf("RenderBench: %d racing frames from %.1f s of game time, drawn on %s; the last drew %d meshes, "
                "%d particles and %d UI quads at quality level %d, the scene at %dx%d\n",
                costs.frames, race.measuredFrom(), whereItDraws().c_str(), drawn.meshes, drawn.particles, drawn.uiQuads,
                drawn.quality, drawn.sceneWidth, drawn.sceneHeight);
    const auto figure = [&suffix](const char* name, double value, const char* unit) {
        hr::bench::printFigure((name + suffix).c_str(), value, unit);
    };
    figure("race_fps_1280x720", frames / costs.wallSeconds, "fps");
    figure("render_quality_level", drawn.quality, "level");
    // Main-thread CPU time across the engine's frame less the same clock across its render stage:
    // game logic, physics, UI and scripts, without the driver's work or the wait for its threads.
    figure("frame_cpu_ms_outside_render", 1000 * (costs.engineFrameCpuSeconds - costs.renderCpuSeconds) / frames, "ms");
    figure("render_ms_1280x720", 1000 * costs.renderWallSeconds / frames, "ms");
    // CPU of every thread per frame: what a frame costs the machine, steadier than the frame rate
    // when other work shares the cores.
    figure("frame_cpu_ms_all_threads", 1000 * costs.processCpuSeconds / frames, "ms");
    figure("render_frame_allocations", static_cast<double>(costs.renderAllocations) / frames, "allocations");
    figure("windowed_frame_allocations", static_cast<double>(costs.allocations) / frames, "allocations");
}

/// The value after `--name` on the command line, or null.
const char* option(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) return argv[i + 1];
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    hr::bench::countBulletAllocations();
    benchmark::Initialize(&argc, argv);
    // `--screenshot FILE` keeps a picture of the last measured frame, to look at what was timed.
    const char* screenshot = option(argc, argv, "--screenshot");
    const char* suffix = option(argc, argv, "--suffix");
    const char* quality = option(argc, argv, "--quality");
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowedRace race(quality ? std::atoi(quality) : hr::kAutomaticQuality);
    if (!race.open()) {
        std::printf("RenderBench: no window with OpenGL 3.3 can be opened here, so there are no figures\n");
        return 0;
    }
    hr::Log::setStderrLevel(hr::LogLevel::Warning); // the race's progress lines would drown the figures
    if (!race.leadIn()) {
        std::fprintf(stderr, "RenderBench: the race did not start\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_RaceFrame1280x720", [&race](benchmark::State& state) {
        race.startMeasuring();
        for (auto _ : state) {
            if (!race.racing()) {
                state.SkipWithError("the race ended before the measured frames did");
                break;
            }
            race.runFrame();
        }
        race.stopMeasuring();
    })->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    if (race.costs().frames != kMeasuredFrames) {
        std::fprintf(stderr, "RenderBench: %d of %d racing frames were measured\n", race.costs().frames, kMeasuredFrames);
        return 1;
    }
    // The window's back buffer was swapped away, so the picture is of one more frame drawn the same way.
    if (screenshot) {
        race.renderer().render(kWidth, kHeight);
        if (!race.renderer().saveScreenshot(screenshot)) return 1;
    }
    printFigures(race, suffix ? suffix : "");
    return 0;
}
