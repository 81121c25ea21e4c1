#include "apps/hoverrace/GameChild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace hr {
namespace {

// One race of level 1 on the autopilot through the real race and result scenes, then RESTART.
constexpr const char* kRace = R"(wait active ObjectivePanel/Content/Box/Ok-Button true 30
frames 2
click ObjectivePanel/Content/Box/Ok-Button
wait text CountDownText "GO" 30
key down G
frames 2
key up G
wait scene GameOver 600
wait active SuccessPanel true 5
frames 3
print race done
click SuccessPanel/RestartButton
wait scene GamePlay_Region_1 5
)";

// Resident memory of a running process, in kB; 0 when it cannot be read.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

// Races back to back in one process: what a race holds is given back, so memory after the 50th race
// is within 5 % of memory after the 5th.
TEST(SoakTest, FiftyRacesInOneProcessKeepTheirMemoryFlat) {
    TempDir temp;
    const auto script = temp.path / "soak.txt";
    {
        std::ofstream out(script);
        for (int race = 0; race < 51; ++race) out << kRace;
    }
    GameChild child({"race", "--region", "1", "--level", "1", "--ship", "6", "--ads", "nofill", "--seed", "1",
                     "--script", script.string(), "--data-dir", (temp.path / "data").string()});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.waitForOutput("race done", 5, std::chrono::minutes(5)));
    const long afterFive = residentKb(child.pid());
    ASSERT_TRUE(child.waitForOutput("race done", 50, std::chrono::minutes(30)));
    const long afterFifty = residentKb(child.pid());
    const GameExit run = child.wait(std::chrono::minutes(5));
    EXPECT_EQ(run.status, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    ASSERT_GT(afterFive, 0);
    std::printf("soak: RSS %ld kB after race 5, %ld kB after race 50 (%+.1f %%)\n", afterFive, afterFifty,
                100.0 * (afterFifty - afterFive) / afterFive);
    EXPECT_LE(afterFifty, afterFive * 105 / 100);
}

} // namespace
} // namespace hr
