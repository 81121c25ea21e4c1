// The game's command line: the game itself, headless runs and automation scripts.
#include "TestDrive.h"
#include "content/scenes/DemoScene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {

struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::uint64_t seed = 1;
    long frames = -1;
    std::string script;
};

int runDemo(const CommandLine& line) {
    const std::filesystem::path dataDir = hr::dataDirectory(line.dataDir);
    hr::Log::setFile(dataDir / "hoverrace.log");
    hr::EngineOptions engineOptions;
    engineOptions.seed = line.seed;
    engineOptions.settingsFile = dataDir / hr::kSettingsFileName;
    hr::Engine engine(engineOptions);
    engine.time().setFixedDeltaTime(1.0f / 60.0f);
    hr::addDemoScene(engine.scenes());
    engine.scenes().loadNow("Demo");

    hr::AppOptions appOptions;
    appOptions.script = line.script;
    appOptions.maxFrames = line.frames >= 0 || !line.script.empty() ? line.frames : 600;
    hr::Application app(engine, appOptions);
    std::printf("hoverrace: the race scenes are not built yet, so this is the headless demo ring\n");
    const int exitCode = app.run();
    if (auto* orbit = engine.scenes().findComponent<hr::DemoOrbit>()) {
        std::printf("demo_seconds: %.2f\ndemo_laps: %d\ndemo_distance_m: %.1f\n", engine.time().time(),
                    orbit->laps(), orbit->distance());
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Hoverrace: hover-ship racing on closed neon tracks"};
    CommandLine line;
    cli.add_flag("--headless", line.headless, "Run without a window or sound, at a fixed frame time");
    cli.add_option("--data-dir", line.dataDir, "Folder of the saved progress and the log");
    cli.add_option("--seed", line.seed, "Seed of the random numbers, so runs repeat");
    cli.add_option("--frames", line.frames, "Stop after this many frames");
    cli.add_option("--script", line.script, "Automation script to play")->check(CLI::ExistingFile);

    hr::TestDriveOptions drive;
    CLI::App* testdrive = cli.add_subcommand("testdrive", "Fly one ship on the test oval and print what it measured");
    testdrive->add_option("--ship", drive.ship, "Ship number, 1 to 6")->check(CLI::Range(1, 6));
    testdrive->add_flag("--autopilot", drive.autopilot, "Hand the ship to the autopilot (the G key)");
    testdrive->add_option("--seconds", drive.seconds, "Simulated seconds to fly")->check(CLI::PositiveNumber);
    testdrive->add_flag("--headless", line.headless, "Run without a window or sound");
    testdrive->add_option("--track", drive.track, "Level file whose track to drive on")->check(CLI::ExistingFile);

    CLI11_PARSE(cli, argc, argv);
    if (testdrive->parsed()) {
        drive.seed = line.seed;
        drive.dataDir = line.dataDir;
        return hr::runTestDrive(drive);
    }
    return runDemo(line);
}
