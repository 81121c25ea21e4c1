#include "apps/hoverrace/GameChild.h"
#include "engine/store/SettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <climits>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace hr {
namespace {
namespace fs = std::filesystem;

// Ways a designer's file can be left broken.
struct Damage {
    const char* what;
    std::function<void(const fs::path& file)> apply;
};

const std::vector<Damage> kDamages = {
    {"a folder in its place",
     [](const fs::path& file) {
         fs::remove(file);
         fs::create_directories(file);
     }},
    {"empty", [](const fs::path& file) { std::ofstream(file, std::ios::trunc); }},
    {"cut in half",
     [](const fs::path& file) {
         const std::string text = readBytes(file);
         std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2);
     }},
    {"every number huge",
     [](const fs::path& file) {
         const std::string text = readBytes(file);
         std::ofstream(file, std::ios::trunc) << std::regex_replace(text, std::regex(R"(-?[0-9]+(\.[0-9]+)?)"), "1e300");
     }},
};

// A player's progress, on disk before the damaged run: no damage to the content may cost any of it.
const std::map<std::string, int> kProgress = {
    {"userConsent", 1}, {"GOLD", 345}, {"UnlockedLevelOfRegion_R1", 3}, {"UnlockedVehicleId_V2", 1}, {"RemoveAds", 1},
};

void saveProgress(const fs::path& data) {
    fs::create_directories(data);
    SettingsStore store(data / "settings.db");
    for (const auto& [key, value] : kProgress) store.setInt(key, value);
    store.flush();
}

// The progress keys that no longer hold their value.
int progressLost(const fs::path& data) {
    const SettingsStore store(data / "settings.db");
    int lost = 0;
    for (const auto& [key, value] : kProgress) {
        const int found = store.getInt(key, INT_MIN);
        EXPECT_EQ(found, value) << key;
        lost += found != value;
    }
    return lost;
}

// The command that reads the file: its own level for a level file, the test oval for the dummy
// level, a short race of level 1 for everything else.
std::vector<std::string> commandReading(const fs::path& relative) {
    const std::string name = relative.filename().string();
    if (name == "DummyLevel.json") return {"testdrive", "--seconds", "2"};
    std::smatch level;
    if (std::regex_match(name, level, std::regex(R"(L([0-9]+)\.json)"))) {
        return {"race", "--level", level[1].str(), "--autopilot", "--frames", "240"};
    }
    return {"race", "--autopilot", "--frames", "240"};
}

// Each data file of a copy of the content, damaged each way in turn, under the program itself, for a
// player with progress on disk.
TEST(DamagedContentTest, EveryDataFileDamagedEveryWayGivesOneClearLineAndNoCrashHangOrLostProgress) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HOVERRACE_SOURCE_CONTENT) / "data")) {
        if (entry.path().extension() == ".json") files.push_back(fs::relative(entry.path(), HOVERRACE_SOURCE_CONTENT));
    }
    ASSERT_GE(files.size(), 13u);
    int tried = 0, crashed = 0, hung = 0, lost = 0;
    for (const fs::path& relative : files) {
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(relative.string() + ": " + damage.what);
            TempDir temp;
            const fs::path content = temp.path / "content";
            fs::copy(HOVERRACE_SOURCE_CONTENT, content, fs::copy_options::recursive);
            const std::string before = readBytes(content / relative);
            damage.apply(content / relative);
            // A damage that finds nothing to change (no numbers in the file) leaves nothing to report.
            if (fs::is_regular_file(content / relative) && readBytes(content / relative) == before) continue;
            const fs::path data = temp.path / "data";
            saveProgress(data);
            std::vector<std::string> arguments = commandReading(relative);
            arguments.insert(arguments.end(), {"--headless", "--content-dir", content.string(), "--data-dir", data.string()});
            const GameExit run = runGame(arguments, std::chrono::seconds(60));
            ++tried;
            crashed += run.crashed();
            hung += run.hung;
            lost += progressLost(data);
            EXPECT_TRUE(run.exited) << "signal " << run.signal << (run.hung ? " (hung)" : "") << "\n" << run.output;
            // A level without its file cannot be raced (the race gives up); every other file has a fallback.
            EXPECT_LE(run.status, 1) << run.output;
            const std::string named = (content / relative).string();
            std::size_t lines = 0;
            std::istringstream output(run.output);
            for (std::string line; std::getline(output, line);) lines += line.starts_with("error: ") && line.find(named) != std::string::npos;
            // One error line names the file; ads.json has two readers, the account and the network.
            EXPECT_GE(lines, 1u) << run.output;
            EXPECT_LE(lines, relative.filename() == "ads.json" ? 2u : 1u) << run.output;
        }
    }
    std::printf("damaged content: %d cases, %d crashed, %d hung, %d progress keys lost\n", tried, crashed, hung, lost);
}

} // namespace
} // namespace hr
