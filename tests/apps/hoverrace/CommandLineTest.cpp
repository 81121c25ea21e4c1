/*
 * Runs the whole game program with different command lines and checks its exit status and what it
 * prints. A refused option value must give status 2 and name the option, help gives 0, and a race
 * that cannot finish gives 1. One test edits a copy of the content to show that the accepted
 * ranges follow the catalogue.
 */
#include "apps/hoverrace/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

using Outcome = hr::ProgramRun;

// The game's program headless, with its log in a folder of this test's own.
Outcome hoverrace(const std::string& arguments) {
    // The process id in the folder name keeps test processes running side by side out of each
    // other's logs.
    return hr::runHoverrace(arguments,
                            std::filesystem::temp_directory_path() / ("hoverrace-cli-test-" + std::to_string(::getpid())));
}

TEST(CommandLineTest, EveryBadValueEndsTheRunWithStatusTwoAndNamesTheOption) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    // Covers text that is no number, negative numbers, fractions, numbers out of range, an unknown
    // word and a file that does not exist.
    const Case cases[] = {
        {"--headless --screenshot-at abc x.png", "--screenshot-at"},
        {"--headless --screenshot-at -1 x.png", "--screenshot-at"},
        {"--headless --seed twelve", "--seed"},
        {"--headless --frames lots", "--frames"},
        {"--headless --frames -5", "--frames"},
        {"--windowed-size 800by600", "--windowed-size"},
        {"--frame-time 0", "--frame-time"},
        {"--frame-time 1", "--frame-time"},
        {"--ads sometimes", "--ads"},
        {"race --region 4", "--region"},
        {"race --level 6", "--level"},
        {"race --ship 7", "--ship"},
        {"race --ship 1.5", "--ship"},
        {"testdrive --ship 0", "--ship"},
        {"testdrive --seconds -2", "--seconds"},
        {"--script /no/such/script.txt", "--script"},
    };
    for (const Case& c : cases) {
        const Outcome run = hoverrace(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// The numbers a race may ask for come from the catalogue of the content folder in use.
TEST(CommandLineTest, ShipRegionAndLevelRangesComeFromTheCatalogue) {
    const auto content = std::filesystem::temp_directory_path() / ("hoverrace-cli-content-" + std::to_string(::getpid()));
    // A copy left by an earlier process with the same id would make the copy below throw, since it
    // does not overwrite existing files.
    std::filesystem::remove_all(content);
    std::filesystem::copy(HOVERRACE_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
    const auto catalogue = content / "data/catalogue.json";
    std::ifstream in(catalogue);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find("\"regionAndLevels\"");
    ASSERT_NE(at, std::string::npos);
    // Everything from the key onwards is replaced, so the new text also has to close the outer
    // object. Region 1 now has 5 levels and region 2 has 2, which makes level 3 of region 2 and
    // region 3 the first values out of range.
    text = text.substr(0, at) + "\"regionAndLevels\": [{\"level\": 5, \"region\": 1}, {\"level\": 2, \"region\": 2}]\n}\n";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(catalogue) << text;

    const Outcome third = hoverrace("race --region 2 --level 3 --content-dir " + content.string());
    EXPECT_EQ(third.status, 2) << third.output;
    EXPECT_NE(third.output.find("--level takes a level of region 2 from 1 to 2, not 3"), std::string::npos) << third.output;
    const Outcome region = hoverrace("race --region 3 --content-dir " + content.string());
    EXPECT_EQ(region.status, 2) << region.output;
    EXPECT_NE(region.output.find("--region takes a region number from 1 to 2, not 3"), std::string::npos) << region.output;
    std::filesystem::remove_all(content);
}

TEST(CommandLineTest, HelpIsNoError) { EXPECT_EQ(hoverrace("--help").status, 0); }

// A script that never closes the objective panel leaves game time standing still: the guard
// against a stuck race counts frames, so the run still ends.
TEST(CommandLineTest, AScriptThatNeverClosesTheObjectivePanelStillEnds) {
    const auto script = std::filesystem::temp_directory_path() / ("hoverrace-cli-stuck-" + std::to_string(::getpid()));
    // The script runs one frame and presses nothing, so the panel stays open.
    std::ofstream(script) << "frames 1\n";
    const Outcome run = hoverrace("race --headless --script " + script.string());
    // Status 1 rather than 2: the command line was accepted and the race itself failed.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("did not reach the result scene"), std::string::npos) << run.output;
}

} // namespace
