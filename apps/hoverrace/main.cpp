// The game's command line: the game itself, headless runs and automation scripts.
#include "AdsCommand.h"
#include "RaceCommand.h"
#include "TestDrive.h"

#include <CLI/CLI.hpp>

namespace {

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 1;
    long frames = -1;
    std::string script;
    std::string adsMode;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Hoverrace: hover-ship racing on closed neon tracks"};
    cli.fallthrough(); // --data-dir, --seed and --script may follow a command too
    CommandLine line;
    cli.add_flag("--headless", line.headless, "Run without a window or sound, at a fixed frame time");
    cli.add_option("--data-dir", line.dataDir, "Folder of the saved progress and the log");
    cli.add_option("--seed", line.seed, "Seed of the random numbers, so runs repeat");
    cli.add_option("--frames", line.frames, "Stop after this many frames");
    cli.add_option("--script", line.script, "Automation script to play")->check(CLI::ExistingFile);
    cli.add_option("--ads", line.adsMode, "How the simulated ads network fills: fill, nofill or random")
        ->check(CLI::IsMember({"fill", "nofill", "random"}));

    CLI::App* ads = cli.add_subcommand("ads", "Open the ads test scene: a rewarded video and an interstitial");

    hr::TestDriveOptions drive;
    CLI::App* testdrive = cli.add_subcommand("testdrive", "Fly one ship on the test oval and print what it measured");
    testdrive->add_option("--ship", drive.ship, "Ship number, 1 to 6")->check(CLI::Range(1, 6));
    testdrive->add_flag("--autopilot", drive.autopilot, "Hand the ship to the autopilot (the G key)");
    testdrive->add_option("--seconds", drive.seconds, "Simulated seconds to fly")->check(CLI::PositiveNumber);
    testdrive->add_flag("--headless", line.headless, "Run without a window or sound");
    testdrive->add_option("--track", drive.track, "Level file whose track to drive on")->check(CLI::ExistingFile);

    hr::RaceOptions race;
    CLI::App* raceCommand = cli.add_subcommand("race", "Race one level headless and print the result");
    raceCommand->add_option("--region", race.region, "Region number")->check(CLI::Range(1, 3));
    raceCommand->add_option("--level", race.level, "Level number")->check(CLI::Range(1, 5));
    raceCommand->add_option("--ship", race.ship, "Ship number, 1 to 6")->check(CLI::Range(1, 6));
    raceCommand->add_flag("--autopilot", race.autopilot, "Hand the ship to the autopilot (the G key) at the start");
    raceCommand->add_flag("--headless", line.headless, "Run without a window or sound");

    CLI11_PARSE(cli, argc, argv);
    race.seed = line.seed;
    race.dataDir = line.dataDir;
    race.script = line.script;
    race.maxFrames = line.frames;
    if (raceCommand->parsed()) return hr::runRace(race);
    if (ads->parsed()) return hr::runAdsShowcase({line.adsMode, line.seed, line.script, line.frames});
    if (testdrive->parsed()) {
        drive.seed = line.seed;
        drive.dataDir = line.dataDir;
        return hr::runTestDrive(drive);
    }
    // Until the menus exist the game opens straight into a race of the first level, flown by the autopilot.
    race.autopilot = true;
    return hr::runRace(race);
}
