// The game's command line: the game itself, headless runs, automation scripts and small tools.
#include "AdsCommand.h"
#include "MonkeyCommand.h"
#include "RaceCommand.h"
#include "TestDrive.h"
#include "content/Content.h"
#include "engine/app/sdl/WindowOptions.h"
#include "engine/core/Log.h"
#include "game/replay/ReplayFile.h"
#include "engine/render/RenderQuality.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Every bad value on the command line ends the run with this status and one line saying why.
constexpr int kBadCommandLine = 2;

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::string contentDir;
    std::uint64_t seed = 1;
    long frames = -1;
    std::string script;
    std::string adsMode;
    std::string purchasesMode;
    std::string windowedSize;
    bool fullscreen = false;
    int quality = -1;
    float frameTime = 0;
    std::pair<double, std::string> screenshotAt{-1, ""}; // negative seconds: none asked for
    std::string recordFile;
};

bool hasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

const CLI::Validator kWindowSize(
    [](const std::string& text) {
        int width = 0, height = 0;
        return hr::parseWindowSize(text, width, height) ? std::string{}
                                                        : "takes WIDTHxHEIGHT, such as 1280x720, not \"" + text + "\"";
    },
    "WIDTHxHEIGHT");

// A count or a time that cannot be negative; the message names what the option takes.
CLI::Validator nonNegative(const std::string& what) {
    return CLI::Validator(
        [what](const std::string& text) {
            double value = 0;
            return CLI::detail::lexical_cast(text, value) && value >= 0 ? std::string{}
                                                                         : "takes " + what + ", not \"" + text + "\"";
        },
        "NONNEGATIVE");
}

// Ships, regions and levels are numbered from 1 up to what the catalogue holds.
bool inCatalogue(const char* option, int value, int count, const std::string& what) {
    if (value >= 1 && value <= count) return true;
    std::fprintf(stderr, "%s takes %s from 1 to %d, not %d\n", option, what.c_str(), count, value);
    return false;
}

bool raceExists(const hr::GameSettings& catalogue, const hr::RaceOptions& race) {
    const hr::ContentCounts counts = hr::countContent(catalogue);
    if (!inCatalogue("--ship", race.ship, counts.ships, "a ship number") ||
        !inCatalogue("--region", race.region, counts.regions, "a region number")) {
        return false;
    }
    const int levels = catalogue.regionAndLevels[static_cast<std::size_t>(race.region - 1)].level;
    return inCatalogue("--level", race.level, levels, "a level of region " + std::to_string(race.region));
}

// Fills the race options shared by every way of starting a race; the values are checked already.
void applyCommonOptions(const CommandLine& line, hr::RaceOptions& race) {
    race.seed = line.seed;
    race.dataDir = line.dataDir;
    race.script = line.script;
    race.maxFrames = line.frames;
    race.adsMode = line.adsMode;
    race.purchasesMode = line.purchasesMode;
    race.headless = line.headless || !hasDisplay();
    if (!line.headless && !hasDisplay()) hr::Log::info("hoverrace: no display here, so the race runs headless");
    race.window.fullscreen = line.fullscreen;
    race.window.quality = line.quality;
    race.window.frameTime = line.frameTime;
    if (!line.windowedSize.empty()) hr::parseWindowSize(line.windowedSize, race.window.width, race.window.height);
    if (line.screenshotAt.first >= 0) race.window.screenshotAt.emplace(line.screenshotAt.first, line.screenshotAt.second);
    race.recordFile = line.recordFile;
}

// The run a replay file holds, played again on its own input, with the autopilot and the stand-in
// for the player as they were.
int replay(const CommandLine& line, const std::string& file, const hr::GameSettings& catalogue) {
    hr::RecordedRace recorded;
    std::string error;
    if (!hr::ReplayFile::Read(file, recorded, error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return kBadCommandLine;
    }
    hr::RaceOptions race;
    race.region = recorded.region;
    race.level = recorded.level;
    race.ship = recorded.ship;
    if (!raceExists(catalogue, race)) return kBadCommandLine;
    CommandLine replayed = line;
    replayed.seed = recorded.seed;
    replayed.adsMode = recorded.adsMode;
    replayed.purchasesMode = recorded.purchasesMode;
    replayed.script.clear();
    replayed.recordFile.clear();
    replayed.headless = true;
    applyCommonOptions(replayed, race);
    race.throughMenus = recorded.throughMenus;
    race.autopilot = recorded.autopilot;
    race.closeObjectivePanel = recorded.standIn;
    race.replay = &recorded;
    return hr::runRace(race);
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
    cli.add_option("--frames", line.frames, "Stop after this many frames")->check(nonNegative("a number of frames, 0 or more"));
    cli.add_option("--script", line.script, "Automation script to play")->check(CLI::ExistingFile);
    cli.add_option("--ads", line.adsMode, "How the simulated ads network fills: fill, nofill or random")
        ->check(CLI::IsMember({"fill", "nofill", "random"}));
    cli.add_option("--purchases", line.purchasesMode,
                   "How the simulated store answers a purchase: ask (the sheet's buttons), ok, cancel, fail or pending")
        ->check(CLI::IsMember({"ask", "ok", "cancel", "fail", "pending"}));
    cli.add_option("--windowed-size", line.windowedSize, "Window size, WIDTHxHEIGHT (default 1280x720)")
        ->check(kWindowSize);
    cli.add_flag("--fullscreen", line.fullscreen, "Fill the screen");
    cli.add_option("--quality", line.quality, "Render quality from 0 (the full look) to 4 (the lightest); by default the frame time chooses")
        ->check(CLI::Range(hr::kBestQuality, hr::kLowestQuality));
    cli.add_option("--frame-time", line.frameTime,
                   "Game seconds each frame in a window advances by, however long it takes to draw (default: the real time)")
        ->check(CLI::Range(0.001f, 1.0f / 3.0f));
    cli.add_option("--screenshot-at", line.screenshotAt, "SECONDS FILE: write a PNG of the frame then")
        ->check(nonNegative("a number of seconds, 0 or more, then a file").application_index(0));
    cli.add_option("--record", line.recordFile, "Write the run's seed, settings and input to FILE, for the replay command");

    CLI::App* ads = cli.add_subcommand("ads", "Open the ads test scene: a rewarded video and an interstitial");

    std::string replayFile;
    CLI::App* replayCommand = cli.add_subcommand("replay", "Play a recorded race again and check it ends as recorded");
    replayCommand->add_option("file", replayFile, "Replay file written with --record")->required()->check(CLI::ExistingFile);

    // Ship, region and level numbers are checked against the catalogue once the content folder is known.
    hr::TestDriveOptions drive;
    CLI::App* testdrive = cli.add_subcommand("testdrive", "Fly one ship on the test oval and print what it measured");
    testdrive->add_option("--ship", drive.ship, "Ship number, from 1");
    testdrive->add_flag("--autopilot", drive.autopilot, "Hand the ship to the autopilot (the G key)");
    testdrive->add_option("--seconds", drive.seconds, "Simulated seconds to fly")->check(CLI::PositiveNumber);
    testdrive->add_option("--track", drive.track, "Level file whose track to drive on")->check(CLI::ExistingFile);

    hr::MonkeyOptions monkey;
    CLI::App* monkeyCommand =
        cli.add_subcommand("monkey", "Send random pointer, key, pad, focus and pause events in every scene, headless");
    monkeyCommand->add_option("--events", monkey.events, "Events in each scene")->check(CLI::Range(1L, 100'000'000L));
    monkeyCommand->add_option("--scene", monkey.scene, "Only this scene");

    hr::RaceOptions race;
    CLI::App* raceCommand = cli.add_subcommand("race", "Race one level and print the result");
    raceCommand->add_option("--region", race.region, "Region number, from 1");
    raceCommand->add_option("--level", race.level, "Level number within the region, from 1");
    raceCommand->add_option("--ship", race.ship, "Ship number, from 1");
    raceCommand->add_flag("--autopilot", race.autopilot, "Hand the ship to the autopilot (the G key) at the start");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = cli.exit(error); // prints the help, or the option and what is wrong with its value
        return status == 0 ? 0 : kBadCommandLine;
    }
    if (!hr::chooseContentDirectory(line.contentDir)) return kBadCommandLine;
    const hr::GameSettings catalogue = hr::loadGameCatalogue();
    if (testdrive->parsed()) {
        if (!inCatalogue("--ship", drive.ship, hr::countContent(catalogue).ships, "a ship number")) return kBadCommandLine;
        drive.seed = line.seed;
        drive.dataDir = line.dataDir;
        return hr::runTestDrive(drive);
    }
    if (monkeyCommand->parsed()) {
        monkey.seed = line.seed;
        monkey.dataDir = line.dataDir;
        return hr::runMonkey(monkey);
    }
    if (ads->parsed()) {
        return hr::runAdsShowcase({line.adsMode, line.seed, line.script, line.frames, line.headless || !hasDisplay()});
    }
    if (replayCommand->parsed()) return replay(line, replayFile, catalogue);
    if (!raceExists(catalogue, race)) return kBadCommandLine;
    applyCommonOptions(line, race);
    if (!raceCommand->parsed()) {
        // The game itself opens on the consent question. Headless with no script to play, the
        // stand-in player takes the first-start path to a race of region 1, level 1 and the
        // autopilot races it, so a machine without a display still shows a whole game.
        race.throughMenus = true;
        race.autopilot = race.headless && race.script.empty(); // a script plays the whole game itself
        race.closeObjectivePanel = race.headless;
    }
    return hr::runRace(race);
}
