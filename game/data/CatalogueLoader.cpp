/*
 * Turns a catalogue JSON file into GameSettings, or falls back to the built-in catalogue when the
 * file cannot be read or fails a check. loadCatalogue hands the parsed document to readCatalogue,
 * which walks it through Entry objects and fills the settings section by section. Entry checks
 * presence, type and range before converting a value, and a failed check throws CatalogueFault up
 * to loadCatalogue, so half-filled settings never get out. Ships are read before rewards because
 * their count bounds the recommended ship, and regions before the final check that enough reward
 * entries exist.
 */
#include "game/data/CatalogueLoader.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace hr {

namespace {

using nlohmann::json;

// Catalogue figures beyond these stall the physics or overflow the wallet's sums.
constexpr NumberRange kInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true};
// Zero is allowed, so an item can be free or an award nothing. The trailing true goes with the
// ranges read through integer().
constexpr NumberRange kPrice{0, 1'000'000'000, true};
constexpr std::size_t kMostEntries = 1000;

/// A fault in one field of one entry; caught at the top and logged once.
struct CatalogueFault : std::runtime_error {
    explicit CatalogueFault(const std::string& problem) : std::runtime_error(problem) {}
    // Gives messages such as: catalogue.vehicleProperties.vehicle[2]: "drift" is missing.
    CatalogueFault(const std::string& entry, const std::string& field, const std::string& problem)
        : std::runtime_error(entry + ": \"" + field + "\" " + problem) {}
};

/// Typed access to the fields of one entry, naming the entry in every fault.
class Entry {
public:
    // Refers into the parsed document without copying the value, so the document must outlive
    // every Entry made from it; loadCatalogue ensures this by declaring it outside the try block.
    Entry(const json& value, std::string name) : value_(value), name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // The range check has to come first because get<int> converts without one: a figure beyond the
    // int limits would silently become a wrong number.
    int integer(const char* field, const NumberRange& range) const {
        const json& value = get(field);
        if (std::string problem = numberProblem(value, range); !problem.empty()) fail(field, problem);
        return value.get<int>();
    }

    float number(const char* field, const NumberRange& range) const {
        const json& value = get(field);
        if (std::string problem = numberProblem(value, range); !problem.empty()) fail(field, problem);
        return value.get<float>();
    }

    bool flag(const char* field) const {
        const json& value = get(field);
        if (!value.is_boolean()) fail(field, "must be true or false");
        return value.get<bool>();
    }

    // Only the type is checked; an empty text passes.
    std::string text(const char* field) const {
        const json& value = get(field);
        if (!value.is_string()) fail(field, "must be a text");
        return value.get<std::string>();
    }

    Entry object(const char* field) const {
        const json& value = get(field);
        if (!value.is_object()) fail(field, "must be an object");
        return Entry(value, name_ + "." + field);
    }

    /// A list of objects with at least one entry and at most `most`.
    std::vector<Entry> list(const char* field, std::size_t most) const {
        const json& value = get(field);
        if (!value.is_array()) fail(field, "must be a list");
        // An empty list is a fault too, which guarantees readReward a ship count of at least 1 and
        // so a range that can be met.
        if (value.empty() || value.size() > most) fail(field, fmt::format("must hold from 1 to {} entries", most));
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Names grow with the nesting, and the index counts from 0: the third ship is
            // vehicle[2].
            const std::string entryName = name_ + "." + field + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) throw CatalogueFault(name_, field, "entry " + std::to_string(i) + " must be an object");
            entries.emplace_back(value[i], entryName);
        }
        return entries;
    }

    // Never returns, so the code after a check may rely on that check having passed.
    [[noreturn]] void fail(const char* field, const std::string& problem) const {
        throw CatalogueFault(name_, field, problem);
    }

private:
    // The value is an object for every Entry made here, since readCatalogue, object() and list()
    // check that first. Only keys asked for are looked up, so an extra key in the file is ignored.
    const json& get(const char* field) const {
        const auto found = value_.find(field);
        if (found == value_.end()) fail(field, "is missing");
        return *found;
    }

    const json& value_;
    std::string name_;
};

SoundClips readSoundClips(const Entry& entry) {
    return SoundClips{
        .mainMenu = entry.text("mainMenu"),
        .levelComplete = entry.text("levelComplete"),
        .levelFailed = entry.text("levelFailed"),
        .gamePlay = entry.text("gamePlay"),
        .buttonClick = entry.text("buttonClick"),
        .checkPoint = entry.text("checkPoint"),
        .coinCollection = entry.text("coinCollection"),
    };
}

// The position counts from 0, so the first ship must have id 1 and the third id 3. Fields are
// checked in the order below, and the first fault ends the reading of the whole catalogue.
VehicleSpecs readVehicle(const Entry& entry, int position) {
    VehicleSpecs specs;
    specs.vehicleId = entry.integer("vehicleId", kInt);
    // Ownership keys use the id while purchases and races use the list position.
    if (specs.vehicleId != position + 1) {
        entry.fail("vehicleId", fmt::format("is {}, must be {} (its position in the list + 1)", specs.vehicleId, position + 1));
    }
    specs.vehicleName = entry.text("vehicleName");
    specs.cashPrice = entry.integer("cashPrice", kPrice);
    specs.coinPrice = entry.integer("coinPrice", kPrice);
    specs.assist = entry.flag("assist");
    specs.sensitivity = entry.number("sensitivity", {0.001, 10});
    specs.topSpeed = entry.integer("topSpeed", {1, 100'000, true});
    specs.acceleration = entry.number("acceleration", {0.0001, 1});
    specs.handling = entry.number("handling", {0, 100});
    specs.turboThrustMultiplier = entry.number("turboThrustMultiplier", {0.01, 10});
    specs.drift = entry.number("drift", {0, 10});
    specs.turboTime = entry.number("turboTime", {0, 60});
    specs.hoverHeight = entry.number("hoverHeight", {0.01, 20});
    specs.turnTorque = entry.number("turnTorque", {0, 100'000});
    specs.brakePower = entry.number("brakePower", {0.0001, 10});
    specs.maxTilt = entry.number("maxTilt", {0, 10});
    return specs;
}

Reward readReward(const Entry& entry, int shipCount) {
    Reward reward;
    // With 6 ships the accepted range is 1 to 6, exactly the ids readVehicle has enforced.
    reward.recomendedVehicleId = entry.integer("recomendedVehicleId", {1, static_cast<double>(shipCount), true});
    reward.laps = entry.integer("laps", {1, 100, true});
    reward.cashToAward = entry.integer("cashToAward", kPrice);
    reward.goldToAward = entry.integer("goldToAward", kPrice);
    reward.objectiveStatement = entry.text("objectiveStatement");
    reward.requiredPosition = entry.integer("requiredPosition", {1, 16, true});
    return reward;
}

GameSettings readCatalogue(const json& document) {
    if (!document.is_object()) throw CatalogueFault("the top level must be an object");
    const Entry root(document, "catalogue");
    GameSettings settings;
    settings.soundClips = readSoundClips(root.object("soundClips"));

    const std::vector<Entry> ships = root.object("vehicleProperties").list("vehicle", kMostEntries);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        settings.vehicleProperties.vehicle.push_back(readVehicle(ships[i], static_cast<int>(i)));
    }

    // The highest level count of any region, since all regions share the one reward list.
    int mostLevels = 0;
    for (const Entry& region : root.list("regionAndLevels", kMostEntries)) {
        RegionAndLevels entry{.level = region.integer("level", {1, 100, true}), .region = region.integer("region", kInt)};
        mostLevels = std::max(mostLevels, entry.level);
        settings.regionAndLevels.push_back(entry);
    }

    const Entry levelRewards = root.object("levelRewards");
    for (const Entry& reward : levelRewards.list("LevelReward", kMostEntries)) {
        settings.levelRewards.LevelReward.push_back(readReward(reward, settings.vehicleProperties.Length()));
    }
    // The race reads entry n for level n, so the highest level needs an entry of its own.
    const auto rewardCount = static_cast<int>(settings.levelRewards.LevelReward.size());
    // A region with 5 levels needs 6 entries, 0 to 5; a list of 5 fails, while extra entries are
    // accepted.
    if (rewardCount < mostLevels + 1) {
        levelRewards.fail("LevelReward", fmt::format("holds {} entries, levels up to {} need {}", rewardCount, mostLevels, mostLevels + 1));
    }
    return settings;
}

} // namespace

// A read failure and a CatalogueFault both end in one logged line and the default catalogue; an
// exception of another type passes through to the caller.
GameSettings loadCatalogue(const std::filesystem::path& file) {
    json document;
    std::string problem;
    if (!readJsonFile(file, document, problem)) {
        Log::error("{}: {}; using the built-in catalogue", file.string(), problem);
        return defaultCatalogue();
    }
    try {
        return readCatalogue(document);
    } catch (const CatalogueFault& fault) {
        Log::error("{}: {}; using the built-in catalogue", file.string(), fault.what());
    }
    return defaultCatalogue();
}

} // namespace hr
