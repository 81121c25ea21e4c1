/*
 * Runs the built game through its race command and checks what a finished race pays, unlocks and
 * stores. The tests share a fixture whose temporary folder is the data directory of each run, so
 * progress written by one run is the starting point of the next. Results are read from the figures
 * the program prints and from the settings database it leaves behind. Tests that walk through the
 * result panels put their steps and expectations in a script file, then check the program's exit
 * status.
 */
#include "apps/hoverrace/ProgramRun.h"
#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace hr {
namespace {

// The "name: value" lines the race command prints.
std::map<std::string, std::string> figures(const std::string& output) {
    std::map<std::string, std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        // Keeps a line only if no space comes before its first ": ". "cash: 1500" gives cash and
        // 1500, while "saved to: x" is dropped because its space at 5 precedes the colon at 8. A
        // name printed twice keeps its last value.
        if (colon != std::string::npos && line.find(' ') > colon) found[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return found;
}

// One data folder through several runs, as one player's machine.
struct RaceResultTest : ::testing::Test {
    ProgramRun race(const std::string& arguments) { return runHoverrace("race --headless " + arguments, temp.path); }
    std::string script(const char* name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed to the game.
        const auto file = temp.path / name;
        std::ofstream(file) << text;
        return file.string();
    }
    SettingsStore store() const { return SettingsStore(temp.path / "settings.db"); }

    TempDir temp;
};

TEST_F(RaceResultTest, AWinIsSavedAndPaidASlowerOneKeepsTheBestTimeAndALossOpensNothing) {
    const ProgramRun first = race("--region 1 --level 2 --ship 6 --autopilot --seed 7");
    ASSERT_EQ(first.status, 0) << first.output;
    // Not const because the checks use operator[]: a figure that was not printed reads as an empty
    // string and fails its comparison.
    auto printed = figures(first.output);
    ASSERT_EQ(printed["result"], "Success") << first.output;
    EXPECT_EQ(printed["cash"], "1500");
    EXPECT_EQ(printed["gold"], "55");
    EXPECT_EQ(printed["best_time"], printed["race_seconds"]);
    const double best = std::stod(printed["best_time"]);
    {
        // The inner block closes this store before the next race process opens the same database.
        const SettingsStore saved = store();
        EXPECT_EQ(saved.getInt("UnlockedLevelId_R1L2", 0), 1);
        EXPECT_EQ(saved.getInt("UnlockedLevelOfRegion_R1", 0), 3);
        EXPECT_EQ(saved.getInt("CASH", 0), 1500);
        EXPECT_EQ(saved.getInt("GOLD", 0), 55);
        EXPECT_NEAR(saved.getFloat("BestTimeOfLevel_R1L2", 0), best, 0.005);
    }

    const ProgramRun slower = race("--region 1 --level 2 --ship 1 --autopilot --seed 1");
    printed = figures(slower.output);
    ASSERT_EQ(printed["result"], "Success") << slower.output;
    // Guards the check below: if the second race were the faster one, an unchanged best time would
    // prove nothing.
    ASSERT_GT(std::stod(printed["race_seconds"]), best) << "the second race must be the slower one";
    EXPECT_EQ(std::stod(printed["best_time"]), best);
    EXPECT_EQ(printed["cash"], "2000");

    const ProgramRun lost = race("--region 1 --level 5 --ship 1 --autopilot --seed 1");
    printed = figures(lost.output);
    ASSERT_EQ(printed["result"], "Failure") << lost.output;
    // 2000 held after the second win plus 50 for the loss.
    EXPECT_EQ(printed["cash"], "2050");
    EXPECT_EQ(printed["gold"], "105");
    const SettingsStore saved = store();
    EXPECT_FALSE(saved.hasKey("UnlockedLevelId_R1L5"));
    EXPECT_EQ(saved.getInt("UnlockedLevelOfRegion_R1", 0), 3);
    EXPECT_FALSE(saved.hasKey("BestTimeOfLevel_R1L5"));
}

// Past the race and its result: the script waits out the race with room to spare, then plays the
// result panels as a player would.
constexpr const char* kRaceThenResult = R"(seconds 8
click ObjectivePanel/Content/Box/Ok-Button
seconds 130
expect scene GameOver
)";

TEST_F(RaceResultTest, AWatchedDoubleRewardPaysThreeTimesTheRaceRewardInAll) {
    // The countdown starts at 10, so waiting 10.5 seconds passes its end with half a second to
    // spare. The video then pays twice the race reward: cash goes from 1500 to 2500 and gold from
    // 55 to 155.
    const std::string played = script("fill.txt", std::string(R"(seconds 3.5
click AdOverlay/CloseButton
)") + kRaceThenResult + R"(click AdOverlay/CloseButton
frames 2
click SuccessPanel/NextButton
frames 1
expect text DoubleYourRewardPanel/StaringText "VIDEO AD STARTING IN 10 ..."
seconds 10.5
expect active DoubleYourRewardPanel false
expect text AdOverlay/Panel/Title "Rewarded ad"
seconds 8.5
click AdOverlay/CloseButton
frames 2
expect text RewardPanel/coin-award-value-Text "100"
expect text RewardPanel/total-gold-value-Text "1000"
expect text SuccessPanel/CashText "1000"
expect text SuccessPanel/GoldText "100"
expect setting CASH 2500
expect setting GOLD 155
click RewardPanel/Options/OK-Button
frames 2
expect scene GamePlay_Region_1
)");
    const ProgramRun run = race("--region 1 --level 2 --ship 6 --autopilot --seed 7 --ads fill --script " + played);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(store().getInt("CASH", 0), 2500) << "1000 to start, 500 for the race, 1000 for the video";
}

TEST_F(RaceResultTest, WithoutAVideoTheDoubleRewardStepSaysSoAndTheCrossGoesOn) {
    // The purse must end at 1500 and 55, the same as after the first test's win, so the failed
    // video step has paid nothing.
    const std::string played = script("nofill.txt", std::string(kRaceThenResult) + R"(click SuccessPanel/NextButton
seconds 10.5
expect active AdNotAvailablePanel true
click AdNotAvailablePanel/GetOkButton
frames 1
expect active UnlockEverythingPanel true
click UnlockEverythingPanel/ContinueButton
frames 1
click DoubleYourRewardPanel/CrossButton
frames 2
expect scene GamePlay_Region_1
expect setting CASH 1500
expect setting GOLD 55
)");
    const ProgramRun run = race("--region 1 --level 2 --ship 6 --autopilot --seed 7 --ads nofill --script " + played);
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(RaceResultTest, AnUnknownPurchaseModeIsRefusedAtTheCommandLine) {
    const ProgramRun run = race("--purchases sometimes");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--purchases"), std::string::npos) << run.output;
}

} // namespace
} // namespace hr
