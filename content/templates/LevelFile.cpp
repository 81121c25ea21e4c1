/*
 * Turns a level's JSON into a LevelFile and refuses values outside fixed ranges. The name is read
 * first, then the track layout, then the numbers and placement lists under "objects". Reading
 * stops at the first failure, whose message stays in the error text. The level is filled in place
 * as reading goes on, so after a failure it may be half filled and must be discarded.
 */
#include "content/templates/LevelFile.h"

#include "content/templates/TrackFile.h"
#include "engine/core/JsonFields.h"

#include <fmt/format.h>

namespace hr {
namespace {

using Json = nlohmann::json;

// Every number of a level file has a range: beyond it a level exhausts memory, stalls the physics
// or turns distances into NaN, so it is as wrong as a value of the wrong type.
constexpr NumberRange kDistance{-100'000, 100'000};
constexpr NumberRange kLateral{-100, 100};
constexpr NumberRange kHeight{0, 500};
constexpr NumberRange kSpacing{0, 500};
// The ranges with a third value of true are those of the int fields: pads, coin count and
// opponents.
constexpr NumberRange kPads{0, 16, true};
constexpr NumberRange kCoinsInALine{0, 64, true};
constexpr NumberRange kOpponents{0, 15, true};
constexpr NumberRange kThrust{1, 100'000};
constexpr NumberRange kCheckpointSpacing{50, 100'000};
constexpr std::size_t kMostPlacements = 256; // of each kind

// Reads what the four kinds of placement share. The distance is demanded here, before its value is
// read, because no default place on the track would make sense.
bool readPlacement(const Json& entry, TrackPlacement& out, std::string& error, const std::string& where) {
    if (!entry.is_object() || !entry.contains("distance")) {
        error = where + " needs a \"distance\"";
        return false;
    }
    return readNumber(entry, "distance", kDistance, out.distance, error, where) &&
           readNumber(entry, "lateral", kLateral, out.lateral, error, where);
}

// Reads an optional list of placements; `more` reads the kind's own fields.
template <class T, class Extra>
bool readList(const Json& objects, const char* key, std::vector<T>& out, std::string& error, Extra more) {
    // A missing list is not an error and leaves `out` as it was. The check also has to come before
    // the lookup: operator[] on a const Json must not be given a key that is absent.
    if (!objects.contains(key)) return true;
    const Json& list = objects[key];
    // The size is checked before any entry is read, so a list of 257 is refused whole.
    if (!list.is_array() || list.size() > kMostPlacements) {
        error = fmt::format("\"{}\" must be a list of at most {} entries", key, kMostPlacements);
        return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Names the entry for error messages, counting from zero: the fourth coin line is
        // "coins[3]".
        const std::string where = fmt::format("{}[{}]", key, i);
        // A fresh item per entry starts from its struct's defaults, such as 8 coins 6 m apart, so
        // nothing carries over from the entry before.
        T item;
        // An entry is stored once both its shared and its own fields pass. Entries stored before a
        // bad one stay in `out`.
        if (!readPlacement(list[i], item, error, where) || !more(list[i], item, where)) return false;
        out.push_back(item);
    }
    return true;
}

// The lists are chained with &&, so a bad booster stops the reading before coins, drones and
// decor, and its message is not overwritten.
bool readPlacements(const Json& o, LevelFile& level, std::string& error) {
    return readList(o, "boosters", level.boosters, error,
                    [&](const Json& e, BoosterPlacement& b, const std::string& w) {
                        return readNumber(e, "pads", kPads, b.pads, error, w) &&
                               readNumber(e, "spacing", kSpacing, b.spacing, error, w);
                    }) &&
           readList(o, "coins", level.coins, error,
                    [&](const Json& e, CoinLine& c, const std::string& w) {
                        return readNumber(e, "count", kCoinsInALine, c.count, error, w) &&
                               readNumber(e, "spacing", kSpacing, c.spacing, error, w);
                    }) &&
           readList(o, "drones", level.drones, error,
                    [&](const Json& e, DronePlacement& d, const std::string& w) {
                        return readNumber(e, "height", kHeight, d.height, error, w);
                    }) &&
           readList(o, "decor", level.decor, error, [&](const Json& e, DecorPlacement& d, const std::string& w) {
               return readNumber(e, "height", kHeight, d.height, error, w);
           });
}

bool readObjects(const Json& json, LevelFile& level, std::string& error) {
    // The conditional mixes a stored value with a new empty object, so it yields a temporary copy;
    // binding it to a const reference keeps it alive to the end of the function.
    const Json& o = json.contains("objects") ? json["objects"] : Json::object();
    if (!o.is_object()) {
        error = "\"objects\" must be an object";
        return false;
    }
    const bool ok = readNumber(o, "finishDistance", kDistance, level.finishDistance, error, "objects") &&
                    readNumber(o, "startDistance", kDistance, level.startDistance, error, "objects") &&
                    readNumber(o, "checkpointSpacing", kCheckpointSpacing, level.checkpointSpacing, error, "objects") &&
                    readNumber(o, "opponents", kOpponents, level.opponents, error, "objects") &&
                    readNumber(o, "opponentThrustMin", kThrust, level.opponentThrustMin, error, "objects") &&
                    readNumber(o, "opponentThrustMax", kThrust, level.opponentThrustMax, error, "objects") &&
                    readPlacements(o, level, error);
    if (!ok) return false;
    // Compares two fields, so it waits until both have passed their own ranges. A finish at 0 with
    // a start at 60 passes; a start at 20 is refused.
    if (level.startDistance - level.finishDistance < 30) {
        error = "objects: the start line must lie at least 30 m after the finish line, to leave room for the grid";
        return false;
    }
    // Equal bounds are allowed and give the opponents one common thrust.
    if (level.opponentThrustMax < level.opponentThrustMin) {
        error = "objects: the opponents' thrust needs \"opponentThrustMin\" <= \"opponentThrustMax\"";
        return false;
    }
    return true;
}

} // namespace

bool readLevelFile(const std::filesystem::path& file, LevelFile& level, std::string& error) {
    Json json;
    if (!readJsonFile(file, json, error)) return false;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!json.contains("name") || !json["name"].is_string()) {
        error = "\"name\" must be a text";
        return false;
    }
    level.name = json["name"].get<std::string>();
    if (!json.contains("track")) {
        error = "\"track\" is missing";
        return false;
    }
    return readTrackLayout(json["track"], level.track, error) && readObjects(json, level, error);
}

} // namespace hr
