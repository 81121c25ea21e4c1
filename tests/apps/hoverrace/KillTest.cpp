#include "apps/hoverrace/GameChild.h"
#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace hr {
namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A new player's first session through the real scenes: the consent question, buying and choosing
// the first ship in the garage, region 1 level 1 won on the autopilot, the result, a purchase, and on
// into the next race. After each point where the game promises the progress is on disk, the script
// prints "saved KEY" and then the key's value: keys this session sets once, so the value printed is
// the one on disk from then on. (Cash is not among them: a broke player is topped up at times.)
constexpr const char* kSession = R"(wait active TermsPanel true 2
click TermsPanel/Question/AcceptButton
wait scene MainMenu 12
frames 2
print saved userConsent
print setting userConsent
wait active AdOverlay true 2
click AdOverlay/CloseButton
wait active MainMenuPanel/StartRaceButton true 1
frames 3
click MainMenuPanel/StartRaceButton
wait active VehicleSelectionPanel true 1
frames 10
click VehicleSelectionPanel/BuyWithCashButton
frames 2
print saved UnlockedVehicleId_V1
print setting UnlockedVehicleId_V1
click VehicleSelectionPanel/SelectVehicleButton
wait active RegionSelectionPanel true 1
frames 3
click RegionSelectionPanel/RegionButtons/Region-1
wait active LevelSelection-R1 true 1
seconds 0.3
click LevelSelection-R1/LevelButtonsContainer/Level-1
wait scene GamePlay_Region_1 1
frames 2
print saved LastSelectedVehicle
print setting LastSelectedVehicle
wait active ObjectivePanel/Content/Box/Ok-Button true 30
frames 2
click ObjectivePanel/Content/Box/Ok-Button
wait text CountDownText "GO" 30
key down G
frames 2
key up G
wait scene GameOver 600
wait active SuccessPanel true 5
frames 3
print saved UnlockedLevelOfRegion_R1
print setting UnlockedLevelOfRegion_R1
print saved GOLD
print setting GOLD
wait active AdOverlay true 2
wait text AdOverlay/Panel/Countdown "Sponsored" 10
click AdOverlay/CloseButton
frames 2
click SuccessPanel/RemoveAdPanel/RemoveAdsButton
frames 2
print saved RemoveAds
print setting RemoveAds
click SuccessPanel/NextButton
wait active DoubleYourRewardPanel true 1
frames 2
click DoubleYourRewardPanel/CrossButton
wait scene GamePlay_Region_1 1
seconds 20
)";

// The keys the output says were saved, with the value last printed for each.
std::map<std::string, std::string> savedKeys(const std::string& output) {
    std::map<std::string, std::string> saved;
    std::istringstream lines(output);
    for (std::string line, value; std::getline(lines, line);) {
        if (!line.starts_with("saved ") || !std::getline(lines, value)) continue;
        saved[line.substr(6)] = value;
    }
    return saved;
}

bool anythingMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> sessionArguments(const fs::path& script, const fs::path& data) {
    return {"--headless", "--ads",    "fill",          "--purchases", "ok",         "--seed",
            "2",          "--script", script.string(), "--data-dir",  data.string()};
}

// SIGKILL at random moments of the session, 50 times: every key printed as saved before the kill is
// there with its value, and the store opens without being moved aside.
TEST(KillTest, AKillAtAnyMomentLosesNothingSavedAndTheStoreStillOpens) {
    TempDir temp;
    const fs::path script = temp.path / "session.txt";
    std::ofstream(script) << kSession;

    const auto start = std::chrono::steady_clock::now();
    const GameExit whole = runGame(sessionArguments(script, temp.path / "whole"));
    const auto length = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(whole.status, 0) << whole.output;
    ASSERT_EQ(savedKeys(whole.output).size(), 6u) << whole.output;

    std::mt19937 random(14);
    std::uniform_int_distribution<long> moment(0, length.count());
    int runs = 0, killedAfterASave = 0, lost = 0;
    for (int run = 0; run < 50; ++run) {
        const fs::path data = temp.path / ("run" + std::to_string(run));
        const milliseconds delay(moment(random));
        SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " ms");
        GameChild child(sessionArguments(script, data));
        ASSERT_TRUE(child.started());
        const GameExit killed = child.killAfter(delay);
        ++runs;
        const std::map<std::string, std::string> saved = savedKeys(killed.output);
        killedAfterASave += !saved.empty();
        if (!fs::exists(data / "settings.db")) {
            EXPECT_TRUE(saved.empty()) << killed.output;
            continue;
        }
        const SettingsStore store(data / "settings.db");
        EXPECT_FALSE(store.fileUnusable());
        EXPECT_FALSE(anythingMovedAside(data));
        for (const auto& [key, value] : saved) {
            // Every key of the session holds a whole number.
            const std::string found = store.hasKey(key) ? std::to_string(store.getInt(key, INT_MIN)) : "<absent>";
            lost += found != value;
            EXPECT_EQ(found, value) << key;
        }
    }
    std::printf("kill -9: %d runs over a %lld ms session, %d after a save, %d keys lost\n", runs,
                static_cast<long long>(length.count()), killedAfterASave, lost);
    // Kills spread over the whole session: some must come after the first save.
    EXPECT_GE(killedAfterASave, 5);
}

} // namespace
} // namespace hr
