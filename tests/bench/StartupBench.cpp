// How long the game takes from being started to its first finished frame, headless and in a window:
// the process's own start, the engine, the content, the window and the first scene (the consent question), as a
// player's run pays for them; and how much memory a racing window holds.
#include "bench/AllocationCounter.h"
#include "bench/GameProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 9;
// What a run told to stop after some frames prints once they are done.
constexpr const char* kStoppedEarly = "race: stopped after";
// A race in a window, for the memory it settles at: the fly-by, the countdown and some five
// seconds of racing, at the quality the renderer picks for itself.
constexpr const char* kRacingFrames = "720";

struct Startup {
    double wallMs = -1;
    double cpuMs = -1; // the whole run's, its shutdown included
};

Startup startup(bool headless) {
    hr::bench::ScratchFolder data;
    std::vector<std::string> arguments{"--frames", "1", "--data-dir", data.path().string()};
    if (headless) arguments.insert(arguments.begin(), "--headless");
    const auto start = hr::bench::Clock::now();
    hr::bench::GameProcess game(arguments);
    if (!game.waitForLine(kStoppedEarly)) return {};
    const double wallMs = hr::bench::millisecondsSince(start);
    if (!game.finish("")) return {};
    return {wallMs, game.cpuMs()};
}

// Medians of several runs: start-up is short, so one slow run must not decide the figure.
Startup medianStartup(bool headless) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < kRuns; ++i) {
        const Startup run = startup(headless);
        if (run.wallMs < 0) return {};
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
    }
    auto median = [](std::vector<double>& runs) {
        std::nth_element(runs.begin(), runs.begin() + kRuns / 2, runs.end());
        return runs[kRuns / 2];
    };
    return {median(wall), median(cpu)};
}

void printStartup(bool headless) {
    const Startup figures = medianStartup(headless);
    const char* mode = headless ? "" : "_window";
    hr::bench::printFigure(("startup_to_first_frame_ms" + std::string(mode)).c_str(), figures.wallMs,
                           headless ? "ms_headless" : "ms_window");
    hr::bench::printFigure(("startup_cpu_ms" + std::string(mode)).c_str(), figures.cpuMs, "ms_processor_time");
}

double windowRacingMb() {
    hr::bench::ScratchFolder data;
    hr::bench::GameProcess game({"race", "--region", "1", "--level", "1", "--autopilot", "--frames", kRacingFrames,
                                 "--data-dir", data.path().string()});
    return game.finish(kStoppedEarly) ? game.peakResidentMb() : -1;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    printStartup(true);
    // Without a display the game would race headless instead, so the window figures are left out.
    if (!std::getenv("DISPLAY")) {
        std::printf("the window figures need a display (make bench starts Xvfb)\n");
        return 0;
    }
    printStartup(false);
    hr::bench::printFigure("rss_window_mb", windowRacingMb(), "MB_peak_resident");
    return 0;
}
