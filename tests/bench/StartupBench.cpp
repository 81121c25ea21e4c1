// How long the game takes from being started to its first finished frame, headless: the process's
// own start, the engine, the content and the first race scene, as a player's run pays for them.
#include "bench/AllocationCounter.h"
#include "bench/GameProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 9;
// What a headless run told to stop after one frame prints once that frame is done.
constexpr const char* kFirstFrameDone = "race: stopped after 1 frames";

double headlessStartupMs() {
    hr::bench::ScratchFolder data;
    const auto start = hr::bench::Clock::now();
    hr::bench::GameProcess game({"--headless", "--frames", "1", "--data-dir", data.path().string()});
    if (!game.waitForLine(kFirstFrameDone)) return -1;
    const double ms = hr::bench::millisecondsSince(start);
    return game.finish("") ? ms : -1;
}

// The median of several runs: start-up is short, so one slow run must not decide the figure.
double medianStartupMs() {
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = headlessStartupMs();
        if (ms < 0) return -1;
        runs.push_back(ms);
    }
    std::nth_element(runs.begin(), runs.begin() + kRuns / 2, runs.end());
    return runs[kRuns / 2];
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    hr::bench::printFigure("startup_to_first_frame_ms", medianStartupMs(), "ms_headless");
    return 0;
}
