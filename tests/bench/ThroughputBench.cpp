// Whole races per wall minute: one race alone, then one race per core side by side, each its own
// game process, so the figure shows how the work spreads over the machine's cores.
#include "bench/AllocationCounter.h"
#include "bench/GameProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The three-lap race with six ships that the race benchmark times.
const std::vector<std::string> kRace{"race", "--region", "1", "--level", "2", "--autopilot", "--headless", "--seed", "1"};
constexpr const char* kRaceDone = "result:";

struct Runner {
    hr::bench::ScratchFolder data;
    std::unique_ptr<hr::bench::GameProcess> game;
};

// Races per wall minute with `count` races side by side; negative when a race failed.
double racesPerMinute(int count) {
    std::vector<Runner> runners(static_cast<std::size_t>(count));
    const auto start = hr::bench::Clock::now();
    for (Runner& runner : runners) {
        std::vector<std::string> arguments = kRace;
        arguments.insert(arguments.end(), {"--data-dir", runner.data.path().string()});
        runner.game = std::make_unique<hr::bench::GameProcess>(arguments);
    }
    bool allFinished = true;
    for (Runner& runner : runners) allFinished = runner.game->finish(kRaceDone) && allFinished;
    const double minutes = hr::bench::millisecondsSince(start) / 60000.0;
    return allFinished ? count / minutes : -1;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const double alone = racesPerMinute(1);
    const double sideBySide = racesPerMinute(cores);
    hr::bench::printFigure("race_throughput_1_process", alone, "races_per_wall_minute");
    hr::bench::printFigure("race_throughput", sideBySide, "races_per_wall_minute");
    hr::bench::printFigure("race_throughput_processes", cores, "processes_side_by_side");
    // 1 when the races side by side each run as fast as one alone.
    hr::bench::printFigure("race_throughput_scaling", alone > 0 ? sideBySide / (alone * cores) : 0, "of_linear");
    return 0;
}
