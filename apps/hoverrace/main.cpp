// The game's command line: the game itself, headless runs, automation scripts and small tools.
#include "AdsCommand.h"
#include "RaceCommand.h"
#include "TestDrive.h"
#include "content/ContentDirectory.h"
#include "engine/app/sdl/WindowOptions.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace {

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::string contentDir;
    std::uint64_t seed = 1;
    long frames = -1;
    std::string script;
    std::string adsMode;
    std::string windowedSize;
    bool fullscreen = false;
    std::vector<std::string> screenshotAt;
};

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// Fills the race options shared by every way of starting a race; false on a bad window size.
bool applyCommonOptions(const CommandLine& line, hr::RaceOptions& race) {
    race.seed = line.seed;
    race.dataDir = line.dataDir;
    race.script = line.script;
    race.maxFrames = line.frames;
    race.adsMode = line.adsMode;
    race.headless = line.headless || !hasDisplay();
    if (!line.headless && !hasDisplay()) hr::Log::info("hoverrace: no display here, so the race runs headless");
    race.window.fullscreen = line.fullscreen;
    if (!line.windowedSize.empty() &&
        !hr::parseWindowSize(line.windowedSize, race.window.width, race.window.height)) {
        hr::Log::error("--windowed-size takes WIDTHxHEIGHT, such as 1280x720, not \"{}\"", line.windowedSize);
        return false;
    }
    if (line.screenshotAt.size() == 2) race.window.screenshotAt.emplace(std::stod(line.screenshotAt[0]), line.screenshotAt[1]);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Hoverrace: hover-ship racing on closed neon tracks"};
    cli.fallthrough(); // the options below may follow a command too
    CommandLine line;
    cli.add_flag("--headless", line.headless, "Run without a window or sound, at a fixed frame time");
    cli.add_option("--data-dir", line.dataDir, "Folder of the saved progress and the log");
    cli.add_option("--content-dir", line.contentDir, "Folder of the game's data files (default: the installed ones)");
    cli.add_option("--seed", line.seed, "Seed of the random numbers, so runs repeat");
    cli.add_option("--frames", line.frames, "Stop after this many frames");
    cli.add_option("--script", line.script, "Automation script to play")->check(CLI::ExistingFile);
    cli.add_option("--ads", line.adsMode, "How the simulated ads network fills: fill, nofill or random")
        ->check(CLI::IsMember({"fill", "nofill", "random"}));
    cli.add_option("--windowed-size", line.windowedSize, "Window size, WIDTHxHEIGHT (default 1280x720)");
    cli.add_flag("--fullscreen", line.fullscreen, "Fill the screen");
    cli.add_option("--screenshot-at", line.screenshotAt, "SECONDS FILE: write a PNG of the frame then")->expected(2);

    CLI::App* ads = cli.add_subcommand("ads", "Open the ads test scene: a rewarded video and an interstitial");

    hr::TestDriveOptions drive;
    CLI::App* testdrive = cli.add_subcommand("testdrive", "Fly one ship on the test oval and print what it measured");
    testdrive->add_option("--ship", drive.ship, "Ship number, 1 to 6")->check(CLI::Range(1, 6));
    testdrive->add_flag("--autopilot", drive.autopilot, "Hand the ship to the autopilot (the G key)");
    testdrive->add_option("--seconds", drive.seconds, "Simulated seconds to fly")->check(CLI::PositiveNumber);
    testdrive->add_option("--track", drive.track, "Level file whose track to drive on")->check(CLI::ExistingFile);

    hr::RaceOptions race;
    CLI::App* raceCommand = cli.add_subcommand("race", "Race one level and print the result");
    raceCommand->add_option("--region", race.region, "Region number")->check(CLI::Range(1, 3));
    raceCommand->add_option("--level", race.level, "Level number")->check(CLI::Range(1, 5));
    raceCommand->add_option("--ship", race.ship, "Ship number, 1 to 6")->check(CLI::Range(1, 6));
    raceCommand->add_flag("--autopilot", race.autopilot, "Hand the ship to the autopilot (the G key) at the start");

    CLI11_PARSE(cli, argc, argv);
    if (!hr::chooseContentDirectory(line.contentDir)) return 2;
    if (testdrive->parsed()) {
        drive.seed = line.seed;
        drive.dataDir = line.dataDir;
        return hr::runTestDrive(drive);
    }
    if (ads->parsed()) {
        return hr::runAdsShowcase({line.adsMode, line.seed, line.script, line.frames, line.headless || !hasDisplay()});
    }
    if (!applyCommonOptions(line, race)) return 2;
    if (!raceCommand->parsed()) {
        // Until the menus exist the game opens straight into a race of the first level: driven by
        // the player in a window, by the autopilot headless.
        race.autopilot = race.headless;
        race.closeObjectivePanel = race.headless;
    }
    return hr::runRace(race);
}
