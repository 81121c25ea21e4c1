#include "apps/hoverrace/GameChild.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace hr {
namespace {
namespace fs = std::filesystem;

// A player's race: the fly-by skipped, OK pressed, the touch pad dragged, keys held and let go, a
// game controller's trigger, stick and buttons, and the ship handed to the autopilot for the rest.
constexpr const char* kPlayersRace = R"(frames 10
key down Space
frames 1
key up Space
frames 2
click ObjectivePanel/Content/Box/Ok-Button
seconds 4.5
key down W
pointer down 960 600 1
seconds 1.5
pointer move 1400 600 1
seconds 0.7
pointer up 1400 600 1
key down A
seconds 0.4
key up A
key up W
pad axis RightTrigger 1
seconds 1.2
pad axis LeftX -0.8
seconds 0.3
pad axis LeftX 0.6
pad press Y
seconds 0.3
pad axis LeftX 0
pad down LeftTrigger 1
frames 20
pad remove 1
pad axis RightTrigger 0
key down G
frames 1
key up G
)";

// "result: …", "position: …" and "time: …" of a run, in that order.
std::string outcomeOf(const std::string& output) {
    std::string lines;
    for (const char* name : {"result", "position", "time"}) {
        std::smatch found;
        if (std::regex_search(output, found, std::regex(std::string("\n?") + name + ": ([^\n]*)"))) lines += found[0].str() + ";";
    }
    return lines;
}

class RecordedRaceTest : public ::testing::TestWithParam<int> {};

// The replay reaches the same result, position and time as the race it was recorded from, and
// leaves the saved progress as it found it.
TEST_P(RecordedRaceTest, ReplaysToTheSameResultPositionAndTime) {
    const std::string level = std::to_string(GetParam());
    TempDir dir;
    const fs::path script = dir.path / "race.txt";
    std::ofstream(script) << kPlayersRace;
    const fs::path replay = dir.path / "race.replay";
    const GameExit recorded = runGame({"race", "--region", "1", "--level", level, "--ads", "nofill", "--script", script.string(),
                                       "--record", replay.string(), "--data-dir", dir.path.string()});
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.output;
    ASSERT_TRUE(fs::exists(replay));
    const std::string progress = readBytes(dir.path / "settings.db");

    const GameExit replayed = runGame({"replay", replay.string(), "--data-dir", dir.path.string()});
    ASSERT_TRUE(replayed.exited) << replayed.output;
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: the same result as recorded"), std::string::npos) << replayed.output;
    EXPECT_EQ(outcomeOf(replayed.output), outcomeOf(recorded.output));
    EXPECT_NE(outcomeOf(recorded.output).find("time: "), std::string::npos) << recorded.output;
    EXPECT_EQ(readBytes(dir.path / "settings.db"), progress) << "a replay must not change the saved progress";
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordedRaceTest, ::testing::Values(1, 2, 3, 4, 5));

// What the run did for the player, not through input, is in the file too: the autopilot handed the
// ship at the start, and the objective panel closed with no script to close it.
TEST(ReplayCommandTest, TheAutopilotAndTheStandInAreReplayedToo) {
    TempDir dir;
    const fs::path replay = dir.path / "autopilot.replay";
    const GameExit recorded = runGame({"race", "--region", "2", "--level", "1", "--ship", "2", "--autopilot", "--record",
                                       replay.string(), "--data-dir", dir.path.string()});
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.output;
    const GameExit replayed = runGame({"replay", replay.string(), "--data-dir", dir.path.string()});
    EXPECT_TRUE(replayed.exited && replayed.status == 0) << replayed.output;
    EXPECT_EQ(outcomeOf(replayed.output), outcomeOf(recorded.output));
}

TEST(ReplayCommandTest, AReplayOfAnotherVersionIsRefusedClearly) {
    TempDir dir;
    const fs::path replay = dir.path / "old.replay";
    const GameExit recorded =
        runGame({"race", "--level", "1", "--autopilot", "--frames", "600", "--record", replay.string(), "--data-dir", dir.path.string()});
    ASSERT_TRUE(recorded.exited && recorded.status == 0) << recorded.output;
    std::string bytes = readBytes(replay);
    const std::regex version("\"game_version\":\"[^\"]*\"");
    ASSERT_TRUE(std::regex_search(bytes, version)) << bytes.substr(0, 200);
    writeBytes(replay, std::regex_replace(bytes, version, "\"game_version\":\"0.0.1\""));

    const GameExit replayed = runGame({"replay", replay.string(), "--data-dir", dir.path.string()});
    EXPECT_TRUE(replayed.exited && replayed.status == 2) << replayed.output;
    EXPECT_NE(replayed.output.find("was recorded by Hoverrace 0.0.1"), std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.output.find("result:"), std::string::npos) << "nothing is raced";
}

} // namespace
} // namespace hr
