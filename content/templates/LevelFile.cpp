#include "content/templates/LevelFile.h"

#include "content/templates/TrackFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace hr {
namespace {

using Json = nlohmann::json;

bool readFloat(const Json& object, const char* field, float& out, std::string& error, const std::string& where) {
    if (!object.contains(field)) return true;
    if (!object[field].is_number()) {
        error = fmt::format("{}: \"{}\" must be a number", where, field);
        return false;
    }
    out = object[field].get<float>();
    return true;
}

bool readInt(const Json& object, const char* field, int& out, std::string& error, const std::string& where) {
    if (!object.contains(field)) return true;
    if (!object[field].is_number_integer() || object[field].get<int>() < 0) {
        error = fmt::format("{}: \"{}\" must be a whole number, not negative", where, field);
        return false;
    }
    out = object[field].get<int>();
    return true;
}

bool readPlacement(const Json& entry, TrackPlacement& out, std::string& error, const std::string& where) {
    if (!entry.is_object() || !entry.contains("distance")) {
        error = where + " needs a \"distance\"";
        return false;
    }
    return readFloat(entry, "distance", out.distance, error, where) &&
           readFloat(entry, "lateral", out.lateral, error, where);
}

// Reads an optional list of placements; `more` reads the kind's own fields.
template <class T, class Extra>
bool readList(const Json& objects, const char* key, std::vector<T>& out, std::string& error, Extra more) {
    if (!objects.contains(key)) return true;
    if (!objects[key].is_array()) {
        error = fmt::format("\"{}\" must be a list", key);
        return false;
    }
    for (std::size_t i = 0; i < objects[key].size(); ++i) {
        const Json& entry = objects[key][i];
        const std::string where = fmt::format("{}[{}]", key, i);
        T item;
        if (!readPlacement(entry, item, error, where) || !more(entry, item, where)) return false;
        out.push_back(item);
    }
    return true;
}

bool readObjects(const Json& json, LevelFile& level, std::string& error) {
    const Json& o = json.contains("objects") ? json["objects"] : Json::object();
    if (!o.is_object()) {
        error = "\"objects\" must be an object";
        return false;
    }
    const bool ok =
        readFloat(o, "finishDistance", level.finishDistance, error, "objects") &&
        readFloat(o, "startDistance", level.startDistance, error, "objects") &&
        readFloat(o, "checkpointSpacing", level.checkpointSpacing, error, "objects") &&
        readInt(o, "opponents", level.opponents, error, "objects") &&
        readFloat(o, "opponentThrustMin", level.opponentThrustMin, error, "objects") &&
        readFloat(o, "opponentThrustMax", level.opponentThrustMax, error, "objects") &&
        readList(o, "boosters", level.boosters, error,
                 [&](const Json& e, BoosterPlacement& b, const std::string& w) {
                     return readInt(e, "pads", b.pads, error, w) && readFloat(e, "spacing", b.spacing, error, w);
                 }) &&
        readList(o, "coins", level.coins, error,
                 [&](const Json& e, CoinLine& c, const std::string& w) {
                     return readInt(e, "count", c.count, error, w) && readFloat(e, "spacing", c.spacing, error, w);
                 }) &&
        readList(o, "drones", level.drones, error,
                 [&](const Json& e, DronePlacement& d, const std::string& w) {
                     return readFloat(e, "height", d.height, error, w);
                 }) &&
        readList(o, "decor", level.decor, error, [&](const Json& e, DecorPlacement& d, const std::string& w) {
            return readFloat(e, "height", d.height, error, w);
        });
    if (!ok) return false;
    if (level.startDistance - level.finishDistance < 30) {
        error = "objects: the start line must lie at least 30 m after the finish line, to leave room for the grid";
        return false;
    }
    if (level.opponentThrustMin <= 0 || level.opponentThrustMax < level.opponentThrustMin) {
        error = "objects: the opponents' thrust needs 0 < \"opponentThrustMin\" <= \"opponentThrustMax\"";
        return false;
    }
    if (level.checkpointSpacing < 50) {
        error = "objects: \"checkpointSpacing\" must be at least 50 m";
        return false;
    }
    return true;
}

} // namespace

bool readLevelFile(const std::filesystem::path& file, LevelFile& level, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    const Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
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
