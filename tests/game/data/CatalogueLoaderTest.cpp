/*
 * Checks that a catalogue file is either taken as written or replaced as a whole by the built-in
 * catalogue, with one error line that says what is wrong and where. The tests write JSON into a
 * temporary directory, often a changed copy of the shipped file, load it and look at both the
 * returned catalogue and the captured log. The shipped file is also loaded directly, to check that
 * it has the content the game needs.
 */
#include "game/data/CatalogueLoader.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace hr {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// The tests only read this file; changed copies are written to the temporary directory.
const fs::path shippedCatalogue = fs::path(HOVERRACE_SOURCE_CONTENT_DIR) / "data" / "catalogue.json";

struct CatalogueLoaderTest : ::testing::Test {
    CatalogueLoaderTest() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string that lives until the returned path has been copied into `dir`.
        std::string pattern = (fs::temp_directory_path() / "hr-catalogue-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~CatalogueLoaderTest() override { fs::remove_all(dir); }

    fs::path write(const std::string& text, const std::string& name = "catalogue.json") const {
        const fs::path file = dir / name;
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the path is returned for loading. Truncating lets a loop write the
        // same name again for each case.
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }

    // Parses the file afresh on each call, so a test can change its copy without touching
    // another's. It uses the JSON library alone, which keeps the loader under test out of the
    // preparation.
    static json shipped() {
        std::ifstream in(shippedCatalogue);
        return json::parse(in);
    }

    fs::path dir;
};

TEST_F(CatalogueLoaderTest, ShippedCatalogueLoadsCleanlyWithTheContentTheGameNeeds) {
    LogCapture log;
    const GameSettings catalogue = loadCatalogue(shippedCatalogue);
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    ASSERT_EQ(catalogue.regionAndLevels.size(), 3u);
    // `level` is the number of levels in the region, not the index of one.
    for (const RegionAndLevels& region : catalogue.regionAndLevels) EXPECT_EQ(region.level, 5);
    // Level 5 reads entry 5 for its laps and objective, so six entries at least.
    EXPECT_GE(catalogue.levelRewards.LevelReward.size(), 6u);

    const auto& ships = catalogue.vehicleProperties.vehicle;
    ASSERT_EQ(ships.size(), 6u);
    EXPECT_EQ(ships[0].cashPrice, 1000) << "a new player's balance buys the first ship";
    // Sets drop duplicates, so a set as large as the ship list proves that the values all differ.
    std::set<std::string> names;
    std::set<int> topSpeeds;
    for (const VehicleSpecs& ship : ships) {
        names.insert(ship.vehicleName);
        topSpeeds.insert(ship.topSpeed);
        // These percentages are fractions in which 1 is the full amount, so a ship above 1 would
        // exceed the scale it is measured on.
        EXPECT_LE(ship.TopSpeedPercentage(), 1.0f) << ship.vehicleName;
        EXPECT_LE(ship.AccelerationPercentage(), 1.0f) << ship.vehicleName;
        EXPECT_LE(ship.HandlingPercentage(), 1.0f) << ship.vehicleName;
    }
    EXPECT_EQ(names.size(), ships.size()) << "ship names are distinct";
    EXPECT_EQ(topSpeeds.size(), ships.size()) << "every ship has a top speed of its own";

    const SoundClips& clips = catalogue.soundClips;
    // A clip field added to the catalogue has to be added to this list by hand, and to toJson
    // below, or it goes unchecked.
    for (const std::string* clip : {&clips.mainMenu, &clips.levelComplete, &clips.levelFailed, &clips.gamePlay,
                                    &clips.buttonClick, &clips.checkPoint, &clips.coinCollection}) {
        EXPECT_FALSE(clip->empty());
    }
}

// Writes a catalogue in the file format, field by field, independently of the loader.
json toJson(const GameSettings& catalogue) {
    const SoundClips& clips = catalogue.soundClips;
    // In this library's brace syntax a list of pairs that each start with a string becomes an
    // object. json::array() is written out because empty braces would not produce an array.
    json document = {
        {"soundClips",
         {{"mainMenu", clips.mainMenu}, {"levelComplete", clips.levelComplete}, {"levelFailed", clips.levelFailed},
          {"gamePlay", clips.gamePlay}, {"buttonClick", clips.buttonClick}, {"checkPoint", clips.checkPoint},
          {"coinCollection", clips.coinCollection}}},
        {"vehicleProperties", {{"vehicle", json::array()}}},
        {"levelRewards", {{"LevelReward", json::array()}}},
        {"regionAndLevels", json::array()},
    };
    // `bought` is left out, since ownership is not part of the file format.
    for (const VehicleSpecs& s : catalogue.vehicleProperties.vehicle) {
        document["vehicleProperties"]["vehicle"].push_back(
            {{"vehicleId", s.vehicleId}, {"vehicleName", s.vehicleName}, {"cashPrice", s.cashPrice},
             {"coinPrice", s.coinPrice}, {"assist", s.assist}, {"sensitivity", s.sensitivity},
             {"topSpeed", s.topSpeed}, {"acceleration", s.acceleration}, {"handling", s.handling},
             {"turboThrustMultiplier", s.turboThrustMultiplier}, {"drift", s.drift}, {"turboTime", s.turboTime},
             {"hoverHeight", s.hoverHeight}, {"turnTorque", s.turnTorque}, {"brakePower", s.brakePower},
             {"maxTilt", s.maxTilt}});
    }
    for (const Reward& r : catalogue.levelRewards.LevelReward) {
        // The key "recomendedVehicleId" is spelled this way in the shipped file too, so a change
        // of spelling has to be made in the file, the loader and these tests together.
        document["levelRewards"]["LevelReward"].push_back(
            {{"recomendedVehicleId", r.recomendedVehicleId}, {"laps", r.laps}, {"cashToAward", r.cashToAward},
             {"goldToAward", r.goldToAward}, {"objectiveStatement", r.objectiveStatement},
             {"requiredPosition", r.requiredPosition}});
    }
    for (const RegionAndLevels& region : catalogue.regionAndLevels) {
        document["regionAndLevels"].push_back({{"level", region.level}, {"region", region.region}});
    }
    return document;
}

TEST_F(CatalogueLoaderTest, BuiltInCatalogueSurvivesTheFileRoundTrip) {
    // Passes the file validation, and every field lands back in its own slot.
    const GameSettings builtIn = defaultCatalogue();
    LogCapture log;
    // The built-in catalogue goes to JSON text, to a file and back through the loader, so a field
    // that is swapped, dropped or rejected on the way shows in the comparison.
    const GameSettings loaded = loadCatalogue(write(toJson(builtIn).dump()));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // Exact equality is a fair demand even for the float fields: they widen to double without
    // loss, and the library writes enough digits to read the same double back.
    EXPECT_EQ(loaded, builtIn);
}

TEST_F(CatalogueLoaderTest, ValidFileIsReadAsWrittenNotReplacedByTheBuiltIn) {
    json document = shipped();
    document["vehicleProperties"]["vehicle"][3]["vehicleName"] = "Test Ship";
    document["vehicleProperties"]["vehicle"][3]["topSpeed"] = 7777;
    document["levelRewards"]["LevelReward"][2]["objectiveStatement"] = "Win it";
    // A fourth region after the shipped three shows that the list is read at the length it has in
    // the file.
    document["regionAndLevels"].push_back({{"level", 2}, {"region", 4}});

    LogCapture log;
    const GameSettings catalogue = loadCatalogue(write(document.dump()));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(catalogue.vehicleProperties.vehicle[3].vehicleName, "Test Ship");
    EXPECT_EQ(catalogue.vehicleProperties.vehicle[3].topSpeed, 7777);
    EXPECT_FALSE(catalogue.vehicleProperties.vehicle[3].bought) << "ownership is never read from the file";
    EXPECT_EQ(catalogue.levelRewards.LevelReward[2].objectiveStatement, "Win it");
    ASSERT_EQ(catalogue.regionAndLevels.size(), 4u);
    EXPECT_EQ(catalogue.regionAndLevels[3].level, 2);
}

// `damage` edits a fresh parse of the shipped file in place, so the file differs from a valid one
// by that single change and the error must come from it.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> damage;
    std::vector<std::string> named; // fragments the one error line must hold besides the file
};

TEST_F(CatalogueLoaderTest, BrokenCatalogueGivesOneErrorLineAndTheBuiltInCatalogue) {
    // Places in the messages count from 0 while ship ids count from 1, so the ship at [1] must
    // have id 2, and id 3 there is out of place. 4294967297 is 2^32 + 1, which would turn into 1
    // if it were cut to 32 bits before the range check. The case that erases reward 5 needs the
    // shipped list to hold exactly six entries, as a seventh would leave enough.
    const std::vector<BrokenCase> cases = {
        {"missing ship field", [](json& d) { d["vehicleProperties"]["vehicle"][2].erase("turnTorque"); },
         {"vehicleProperties.vehicle[2]", "\"turnTorque\"", "missing"}},
        {"ship id out of place", [](json& d) { d["vehicleProperties"]["vehicle"][1]["vehicleId"] = 3; },
         {"vehicleProperties.vehicle[1]", "\"vehicleId\"", "3"}},
        {"text where an integer belongs", [](json& d) { d["levelRewards"]["LevelReward"][3]["laps"] = "three"; },
         {"levelRewards.LevelReward[3]", "\"laps\"", "whole number"}},
        {"fraction where an integer belongs", [](json& d) { d["vehicleProperties"]["vehicle"][0]["cashPrice"] = 99.5; },
         {"vehicleProperties.vehicle[0]", "\"cashPrice\""}},
        {"text where a number belongs", [](json& d) { d["vehicleProperties"]["vehicle"][4]["drift"] = "low"; },
         {"vehicleProperties.vehicle[4]", "\"drift\"", "number"}},
        {"missing sound clip", [](json& d) { d["soundClips"].erase("coinCollection"); },
         {"soundClips", "\"coinCollection\""}},
        {"no regions", [](json& d) { d["regionAndLevels"] = json::array(); },
         {"catalogue", "\"regionAndLevels\"", "from 1 to"}},
        {"region without levels", [](json& d) { d["regionAndLevels"][1]["level"] = 0; },
         {"regionAndLevels[1]", "\"level\""}},
        {"too few level entries", [](json& d) { d["levelRewards"]["LevelReward"].erase(5); },
         {"levelRewards", "\"LevelReward\"", "6"}},
        {"recommended ship that does not exist", [](json& d) { d["levelRewards"]["LevelReward"][1]["recomendedVehicleId"] = 7; },
         {"levelRewards.LevelReward[1]", "\"recomendedVehicleId\""}},
        {"required position of zero", [](json& d) { d["levelRewards"]["LevelReward"][4]["requiredPosition"] = 0; },
         {"levelRewards.LevelReward[4]", "\"requiredPosition\""}},
        {"ship that cannot hover", [](json& d) { d["vehicleProperties"]["vehicle"][5]["hoverHeight"] = -1; },
         {"vehicleProperties.vehicle[5]", "\"hoverHeight\""}},
        // Figures far out of range exhaust memory, stall the physics or wrap round.
        {"ship as long as a galaxy", [](json& d) { d["vehicleProperties"]["vehicle"][0]["hoverHeight"] = 1e30; },
         {"vehicleProperties.vehicle[0]", "\"hoverHeight\"", "from"}},
        {"laps that wrap round to one", [](json& d) { d["levelRewards"]["LevelReward"][2]["laps"] = 4294967297LL; },
         {"levelRewards.LevelReward[2]", "\"laps\"", "from 1 to"}},
        {"thrust past any engine", [](json& d) { d["vehicleProperties"]["vehicle"][3]["topSpeed"] = 100000000; },
         {"vehicleProperties.vehicle[3]", "\"topSpeed\""}},
        {"a region of a million levels", [](json& d) { d["regionAndLevels"][0]["level"] = 1000000; },
         {"regionAndLevels[0]", "\"level\""}},
        {"ship list is not a list", [](json& d) { d["vehicleProperties"]["vehicle"] = json::object(); },
         {"vehicleProperties", "\"vehicle\"", "list"}},
    };
    const GameSettings builtIn = defaultCatalogue();
    for (const BrokenCase& broken : cases) {
        SCOPED_TRACE(broken.what);
        json document = shipped();
        broken.damage(document);
        const fs::path file = write(document.dump());

        // Created anew for each case, so the line count below starts from zero.
        LogCapture log;
        const GameSettings catalogue = loadCatalogue(file);
        EXPECT_EQ(catalogue, builtIn);
        // An assertion, because the next statement reads the first line and must not run on an
        // empty log. It counts lines of every level, so an extra warning fails the test as well.
        ASSERT_EQ(log.lines().size(), 1u);
        const LogLine& line = log.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
        // The fragments are searched for one by one, so the wording around them can change without
        // breaking the test.
        for (const std::string& fragment : broken.named) {
            EXPECT_NE(line.text.find(fragment), std::string::npos) << "\"" << fragment << "\" not in: " << line.text;
        }
    }
}

TEST_F(CatalogueLoaderTest, UnreadableFileGivesOneErrorLineAndTheBuiltInCatalogue) {
    // The first two files are written while this list is built, and absent.json is deliberately
    // never written. The last case passes the directory itself: on Linux it can be opened for
    // reading, but the read then fails with the system's text "Is a directory".
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {write("{ \"soundClips\": { \"mainMenu\": ", "truncated.json"), "not valid JSON"},
        {write("[1, 2, 3]", "list.json"), "top level"},
        {dir / "absent.json", "cannot open"},
        {dir, "Is a directory"},
    };
    for (const auto& [file, problem] : cases) {
        SCOPED_TRACE(problem);
        LogCapture log;
        // The macro evaluates its arguments once, so the file is loaded once and a single error
        // line is the right count.
        EXPECT_EQ(loadCatalogue(file), defaultCatalogue());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(problem), std::string::npos) << log.lines()[0].text;
    }
}

} // namespace
} // namespace hr
