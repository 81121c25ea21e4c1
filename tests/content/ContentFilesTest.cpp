/*
 * Feeds broken files to the content readers and checks that they fail in a controlled way. The
 * first test crosses two tables, kReaders and kBreakages: 6 readers by 4 breakages give 24 runs,
 * each in a fresh folder, and each must fall back with one short error line. The second test calls
 * readShipFile directly with figures out of range or of the wrong type, then with one acceptable
 * ship.
 */
#include "content/templates/LevelTemplate.h"
#include "content/templates/ShipTemplate.h"
#include "content/templates/TrackFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/ads/MediationSettings.h"
#include "game/data/CatalogueLoader.h"
#include "services/ads_platform/SimulatedAdsConfig.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <unistd.h>

namespace hr {
namespace {
namespace fs = std::filesystem;

// One content reader as the game calls it, given a folder that holds the file under `name`;
// true when it fell back to its built-in or left-out choice.
struct ReaderCase {
    const char* what;
    // The file name the reader looks for; the breakage is applied to this name in the folder.
    const char* name;
    std::function<bool(const fs::path& folder)> readFellBack;
};

// Each lambda turns its reader's own sign of failure into one bool: a template that was not added,
// a default name, catalogue or seed, or a false return.
const std::vector<ReaderCase> kReaders = {
    {"level", "L1.json",
     [](const fs::path& folder) {
         Engine engine;
         addLevelTemplates(engine.templates(), folder, 1, {});
         return !engine.templates().has("Levels/R1/L1");
     }},
    {"ship", "1.json",
     [](const fs::path& folder) {
         // One ship is asked for and one must come back, carrying the default name, so a broken
         // file does not shorten the list.
         const std::vector<ShipFile> ships = readShipFiles(folder, 1);
         return ships.size() == 1 && ships[0].name == ShipFile{}.name;
     }},
    {"catalogue", "catalogue.json",
     [](const fs::path& folder) { return loadCatalogue(folder / "catalogue.json") == defaultCatalogue(); }},
    {"ads network", "ads.json",
     [](const fs::path& folder) { return SimulatedAdsConfig::load(folder / "ads.json").seed == SimulatedAdsConfig{}.seed; }},
    {"ads account", "ads.json",
     [](const fs::path& folder) {
         // The account settings are static: the id is read before the reset clears it, and the
         // reset keeps this run from affecting the next.
         const bool loaded = MediationSettings::LoadAccountSettings(folder / "ads.json");
         const bool empty = MediationSettings::rewardedVideoId.empty();
         MediationSettings::ResetToInitialValues();
         return !loaded && empty;
     }},
    {"test track", "DummyLevel.json",
     [](const fs::path& folder) {
         // This reader returns its error as text and leaves the logging to the caller, so the
         // lambda logs it to meet the one-line count.
         TrackLayout layout;
         std::string error;
         const bool read = readTrackFile(folder / "DummyLevel.json", layout, error);
         if (!read) Log::error("{}", error); // the control scene logs it so
         return !read;
     }},
};

// Ways a content file can be unusable that have nothing to do with its JSON.
struct Breakage {
    const char* what;
    // Gets the full path of a file that does not exist yet, in a folder that does; doing nothing
    // is therefore the "missing" case.
    std::function<void(const fs::path& file)> apply;
    const char* reason; // in the one error line
};

// The first two reasons are the system's own error texts. 17 << 20 is 17,825,792 bytes of spaces.
// 1e400 is well-formed as a number but lies beyond a double's limit of about 1.8e308.
const std::vector<Breakage> kBreakages = {
    {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }, "Is a directory"},
    {"missing", [](const fs::path&) {}, "No such file"},
    {"larger than any data file", [](const fs::path& file) { std::ofstream(file) << std::string(17 << 20, ' '); },
     "larger than"},
    {"a number too large for a double", [](const fs::path& file) { std::ofstream(file) << "{\"a\": 1e400}"; },
     "not valid JSON"},
};

TEST(ContentFiles, EveryReaderTakesAnUnusableFileWithOneErrorLineAndItsFallback) {
    for (const ReaderCase& reader : kReaders) {
        for (const Breakage& breakage : kBreakages) {
            SCOPED_TRACE(std::string(reader.what) + ": " + breakage.what);
            TempDir temp;
            breakage.apply(temp.path / reader.name);
            // Capturing starts after the breakage, so the count covers the reader's lines.
            LogCapture log;
            EXPECT_TRUE(reader.readFellBack(temp.path));
            // An ASSERT, because the lines below call front(), which needs at least one line.
            ASSERT_EQ(log.count(LogLevel::Error), 1);
            EXPECT_TRUE(log.contains(breakage.reason)) << log.lines().front().text;
            // Keeps file content out of the message: the 17 MiB file must not be quoted in the
            // log.
            EXPECT_LT(log.lines().front().text.size(), 600u);
        }
    }
}

TEST(ContentFiles, ShipFilesHoldSaneFigures) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each text holds one bad value and leaves the rest out, so the fragment has to name that very
    // field. 1e30 and 1e300 fit in a double, so it is the range check that must refuse them.
    const Case cases[] = {
        {R"({"shape": {"engines": 1000000}})", "shape: \"engines\" must be a whole number from 1 to 8"},
        {R"({"shape": {"engines": 2.5}})", "\"engines\""},
        {R"({"shape": {"length": 1e30}})", "shape: \"length\" must be a number from"},
        {R"({"shape": {"wingSpan": -1}})", "\"wingSpan\""},
        {R"({"shape": {"hull": [0.5, 0.5, 1e9]}})", "shape.hull"},
        {R"({"body": {"mass": 0}})", "body: \"mass\""},
        {R"({"body": {"drag": 1e300}})", "body: \"drag\""},
        {R"({"body": 3})", "\"body\" must be an object"},
        {R"({"name": 7})", "\"name\" must be a text"},
    };
    TempDir temp;
    const fs::path file = temp.path / "1.json";
    for (const Case& c : cases) {
        // Replaces the previous case's text; the unnamed stream closes here, before the file is
        // read.
        std::ofstream(file, std::ios::trunc) << c.text;
        ShipFile ship;
        std::string error;
        EXPECT_FALSE(readShipFile(file, ship, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << ": " << error;
    }
    // Eight engines is the top of the allowed range, so the limit itself must pass, and fields
    // left out are no error.
    std::ofstream(file, std::ios::trunc) << R"({"name": "Dart", "shape": {"engines": 8, "length": 50}, "body": {"mass": 1}})";
    ShipFile ship;
    std::string error;
    ASSERT_TRUE(readShipFile(file, ship, error)) << error;
    EXPECT_EQ(ship.shape.engines, 8);
    EXPECT_EQ(ship.shape.length, 50);
}

} // namespace
} // namespace hr
