#include "game/data/CatalogueLoader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

namespace hr {

namespace {

using nlohmann::json;

/// A fault in one field of one entry; caught at the top and logged once.
struct CatalogueFault : std::runtime_error {
    explicit CatalogueFault(const std::string& problem) : std::runtime_error(problem) {}
    CatalogueFault(const std::string& entry, const std::string& field, const std::string& problem)
        : std::runtime_error(entry + ": \"" + field + "\" " + problem) {}
};

/// Typed access to the fields of one entry, naming the entry in every fault.
class Entry {
public:
    Entry(const json& value, std::string name) : value_(value), name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    int integer(const char* field) const {
        const json& value = get(field);
        if (!value.is_number_integer()) fail(field, "must be an integer");
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            fail(field, "is out of range");
        }
        return static_cast<int>(number);
    }

    float number(const char* field) const {
        const json& value = get(field);
        if (!value.is_number()) fail(field, "must be a number");
        return value.get<float>();
    }

    bool flag(const char* field) const {
        const json& value = get(field);
        if (!value.is_boolean()) fail(field, "must be true or false");
        return value.get<bool>();
    }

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

    /// A list of objects with at least one entry.
    std::vector<Entry> list(const char* field) const {
        const json& value = get(field);
        if (!value.is_array()) fail(field, "must be a list");
        if (value.empty()) fail(field, "must hold at least one entry");
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string entryName = name_ + "." + field + "[" + std::to_string(i) + "]";
            if (!value[i].is_object()) throw CatalogueFault(name_, field, "entry " + std::to_string(i) + " must be an object");
            entries.emplace_back(value[i], entryName);
        }
        return entries;
    }

    int atLeast(const char* field, int minimum) const {
        const int value = integer(field);
        if (value < minimum) fail(field, fmt::format("is {}, must be at least {}", value, minimum));
        return value;
    }

    float notNegative(const char* field) const {
        const float value = number(field);
        if (value < 0) fail(field, fmt::format("is {}, must not be negative", value));
        return value;
    }

    float positive(const char* field) const {
        const float value = number(field);
        if (value <= 0) fail(field, fmt::format("is {}, must be above 0", value));
        return value;
    }

    [[noreturn]] void fail(const char* field, const std::string& problem) const {
        throw CatalogueFault(name_, field, problem);
    }

private:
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

VehicleSpecs readVehicle(const Entry& entry, int position) {
    VehicleSpecs specs;
    specs.vehicleId = entry.integer("vehicleId");
    // Ownership keys use the id while purchases and races use the list position.
    if (specs.vehicleId != position + 1) {
        entry.fail("vehicleId", fmt::format("is {}, must be {} (its position in the list + 1)", specs.vehicleId, position + 1));
    }
    specs.vehicleName = entry.text("vehicleName");
    specs.cashPrice = entry.atLeast("cashPrice", 0);
    specs.coinPrice = entry.atLeast("coinPrice", 0);
    specs.assist = entry.flag("assist");
    specs.sensitivity = entry.positive("sensitivity");
    specs.topSpeed = entry.atLeast("topSpeed", 1);
    specs.acceleration = entry.positive("acceleration");
    specs.handling = entry.notNegative("handling");
    specs.turboThrustMultiplier = entry.positive("turboThrustMultiplier");
    specs.drift = entry.notNegative("drift");
    specs.turboTime = entry.notNegative("turboTime");
    specs.hoverHeight = entry.positive("hoverHeight");
    specs.turnTorque = entry.notNegative("turnTorque");
    specs.brakePower = entry.positive("brakePower");
    specs.maxTilt = entry.notNegative("maxTilt");
    return specs;
}

Reward readReward(const Entry& entry, int shipCount) {
    Reward reward;
    reward.recomendedVehicleId = entry.atLeast("recomendedVehicleId", 1);
    if (reward.recomendedVehicleId > shipCount) {
        entry.fail("recomendedVehicleId", fmt::format("is {}, but there are {} ships", reward.recomendedVehicleId, shipCount));
    }
    reward.laps = entry.atLeast("laps", 1);
    reward.cashToAward = entry.atLeast("cashToAward", 0);
    reward.goldToAward = entry.atLeast("goldToAward", 0);
    reward.objectiveStatement = entry.text("objectiveStatement");
    reward.requiredPosition = entry.atLeast("requiredPosition", 1);
    return reward;
}

GameSettings readCatalogue(const json& document) {
    if (!document.is_object()) throw CatalogueFault("the top level must be an object");
    const Entry root(document, "catalogue");
    GameSettings settings;
    settings.soundClips = readSoundClips(root.object("soundClips"));

    const std::vector<Entry> ships = root.object("vehicleProperties").list("vehicle");
    for (std::size_t i = 0; i < ships.size(); ++i) {
        settings.vehicleProperties.vehicle.push_back(readVehicle(ships[i], static_cast<int>(i)));
    }

    int mostLevels = 0;
    for (const Entry& region : root.list("regionAndLevels")) {
        RegionAndLevels entry{.level = region.atLeast("level", 1), .region = region.integer("region")};
        mostLevels = std::max(mostLevels, entry.level);
        settings.regionAndLevels.push_back(entry);
    }

    const Entry levelRewards = root.object("levelRewards");
    for (const Entry& reward : levelRewards.list("LevelReward")) {
        settings.levelRewards.LevelReward.push_back(readReward(reward, settings.vehicleProperties.Length()));
    }
    // The race reads entry n for level n, so the highest level needs an entry of its own.
    const auto rewardCount = static_cast<int>(settings.levelRewards.LevelReward.size());
    if (rewardCount < mostLevels + 1) {
        levelRewards.fail("LevelReward", fmt::format("holds {} entries, levels up to {} need {}", rewardCount, mostLevels, mostLevels + 1));
    }
    return settings;
}

} // namespace

GameSettings loadCatalogue(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) {
        Log::error("{}: cannot open the catalogue; using the built-in catalogue", file.string());
        return defaultCatalogue();
    }
    try {
        return readCatalogue(json::parse(stream));
    } catch (const json::parse_error& error) {
        Log::error("{}: not valid JSON ({}); using the built-in catalogue", file.string(), error.what());
    } catch (const CatalogueFault& fault) {
        Log::error("{}: {}; using the built-in catalogue", file.string(), fault.what());
    }
    return defaultCatalogue();
}

} // namespace hr
