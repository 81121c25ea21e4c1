#include "content/templates/TrackFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hr {
namespace {

bool readNumber(const nlohmann::json& object, const char* field, float fallback, float& out, std::string& error,
                const std::string& where) {
    if (!object.contains(field)) {
        out = fallback;
        return true;
    }
    if (!object[field].is_number()) {
        error = fmt::format("{}: \"{}\" must be a number", where, field);
        return false;
    }
    out = object[field].get<float>();
    return true;
}

bool readPoint(const nlohmann::json& point, float width, std::size_t index, TrackControlPoint& out, std::string& error) {
    const std::string where = fmt::format("track point {}", index);
    if (!point.is_object()) {
        error = where + " must be an object";
        return false;
    }
    if (!point.contains("x") || !point.contains("z")) {
        error = where + " needs \"x\" and \"z\"";
        return false;
    }
    bool ok = readNumber(point, "x", 0, out.position.x, error, where) &&
              readNumber(point, "y", 0, out.position.y, error, where) &&
              readNumber(point, "z", 0, out.position.z, error, where) &&
              readNumber(point, "width", width, out.width, error, where) &&
              readNumber(point, "bank", 0, out.bank, error, where);
    if (ok && out.width < 4) {
        error = where + ": \"width\" must be at least 4 metres";
        ok = false;
    }
    if (ok && point.contains("gap")) {
        if (!point["gap"].is_boolean()) {
            error = where + ": \"gap\" must be true or false";
            return false;
        }
        out.gapAfter = point["gap"].get<bool>();
    }
    return ok;
}

} // namespace

bool readTrackLayout(const nlohmann::json& track, TrackLayout& layout, std::string& error) {
    if (!track.is_object()) {
        error = "\"track\" must be an object";
        return false;
    }
    float width = 24;
    if (!readNumber(track, "width", 24, width, error, "track") ||
        !readNumber(track, "wallHeight", 3, layout.wallHeight, error, "track")) {
        return false;
    }
    if (!track.contains("points") || !track["points"].is_array() || track["points"].size() < 3) {
        error = "track: \"points\" must list at least three control points";
        return false;
    }
    layout.points.clear();
    for (std::size_t i = 0; i < track["points"].size(); ++i) {
        TrackControlPoint point;
        if (!readPoint(track["points"][i], width, i, point, error)) return false;
        layout.points.push_back(point);
    }
    return true;
}

} // namespace hr
