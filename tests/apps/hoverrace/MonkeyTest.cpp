#include "apps/hoverrace/GameChild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace hr {
namespace {

// Ten thousand random presses, drags, keys, pad buttons, sticks, unplugged pads and focus changes
// in every scene the game has: the program ends by itself, every scene still runs frames and takes
// a click afterwards.
TEST(MonkeyTest, TenThousandRandomEventsInEverySceneLeaveEverySceneAnswering) {
    TempDir data;
    const GameExit run = runGame({"monkey", "--events", "10000", "--seed", "5", "--data-dir", data.path.string()},
                                 std::chrono::minutes(15));
    EXPECT_FALSE(run.hung) << run.output;
    EXPECT_FALSE(run.crashed()) << "signal " << run.signal << "\n" << run.output;
    EXPECT_EQ(run.status, 0) << run.output;

    const std::regex line(R"(monkey (\S+): 10000 events \((\d+) on the pads\) in \d+ frames and \d+ entries, .*, (answers|DOES NOT ANSWER))");
    std::set<std::string> answering, silent, padless;
    std::istringstream output(run.output);
    for (std::string text; std::getline(output, text);) {
        std::smatch scene;
        if (!std::regex_search(text, scene, line)) continue;
        (scene[3] == "answers" ? answering : silent).insert(scene[1]);
        if (scene[2] == "0") padless.insert(scene[1]);
    }
    EXPECT_TRUE(silent.empty()) << run.output;
    EXPECT_TRUE(padless.empty()) << "every scene heard the pads too\n" << run.output;
    // The race scenes, the result and the command screen at least.
    EXPECT_GE(answering.size(), 4u) << run.output;
    EXPECT_TRUE(answering.count("GameOver")) << run.output;
}

TEST(MonkeyTest, AnUnknownSceneIsABadCommandLine) {
    TempDir data;
    const GameExit run = runGame({"monkey", "--scene", "NoSuchScene", "--data-dir", data.path.string()});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("NoSuchScene"), std::string::npos) << run.output;
}

} // namespace
} // namespace hr
