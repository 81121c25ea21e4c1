/*
 * Reads a track's control points from JSON into a TrackLayout and refuses sizes that would be too
 * costly to build. readTrackFile opens a level file and passes its "track" object to
 * readTrackLayout, which reads the shared settings, then each point through readPoint, and finally
 * measures the closed loop. The first problem ends the read with a message in `error`. The layout
 * may already be partly changed by then, so use it only after a true result.
 */
#include "content/templates/TrackFile.h"

#include "engine/core/JsonFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace hr {
namespace {

using Json = nlohmann::json;

// Beyond these a track's meshes exhaust memory or its walls stall the physics.
constexpr NumberRange kCoordinate{-50'000, 50'000};
// Checks both the track's general width and a point's own.
constexpr NumberRange kWidth{4, 100};
constexpr NumberRange kWallHeight{0, 50};
constexpr NumberRange kBank{-80, 80};
constexpr std::size_t kMostPoints = 4096;
constexpr float kLongestTrack = 50'000; // metres along the control points

bool readPoint(const Json& point, float width, std::size_t index, TrackControlPoint& out, std::string& error) {
    const std::string where = fmt::format("track point {}", index);
    if (!point.is_object()) {
        error = where + " must be an object";
        return false;
    }
    // Only the ground-plane coordinates are demanded; height, width, bank and gap have no such
    // check.
    if (!point.contains("x") || !point.contains("z")) {
        error = where + " needs \"x\" and \"z\"";
        return false;
    }
    // The track's width has to be set before the point's own "width" is read, or it would
    // overwrite it.
    out.width = width;
    const bool ok = readNumber(point, "x", kCoordinate, out.position.x, error, where) &&
                    readNumber(point, "y", kCoordinate, out.position.y, error, where) &&
                    readNumber(point, "z", kCoordinate, out.position.z, error, where) &&
                    readNumber(point, "width", kWidth, out.width, error, where) &&
                    readNumber(point, "bank", kBank, out.bank, error, where);
    if (!ok) return false;
    if (point.contains("gap")) {
        if (!point["gap"].is_boolean()) {
            error = where + ": \"gap\" must be true or false";
            return false;
        }
        out.gapAfter = point["gap"].get<bool>();
    }
    return true;
}

// The closed line through the control points, which the track's length follows closely.
float loopLength(const std::vector<TrackControlPoint>& points) {
    float length = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last point to the first: four corners of a 100 m square give 400 m,
        // not 300 m.
        length += distance(points[i].position, points[(i + 1) % points.size()].position);
    }
    return length;
}

} // namespace

bool readTrackLayout(const Json& track, TrackLayout& layout, std::string& error) {
    if (!track.is_object()) {
        error = "\"track\" must be an object";
        return false;
    }
    float width = 24;
    if (!readNumber(track, "width", kWidth, width, error, "track") ||
        !readNumber(track, "wallHeight", kWallHeight, layout.wallHeight, error, "track")) {
        return false;
    }
    const auto points = track.find("points");
    // The end test must precede the others, which dereference the iterator. Three points are the
    // fewest that can enclose an area.
    if (points == track.end() || !points->is_array() || points->size() < 3 || points->size() > kMostPoints) {
        error = fmt::format("track: \"points\" must list at least three control points, at most {}", kMostPoints);
        return false;
    }
    // Removes points from an earlier read, so that a reused layout does not grow.
    layout.points.clear();
    for (std::size_t i = 0; i < points->size(); ++i) {
        TrackControlPoint point;
        // The index in messages is zero-based, so "track point 0" is the first in the list.
        if (!readPoint((*points)[i], width, i, point, error)) return false;
        layout.points.push_back(point);
    }
    // The coordinate range alone is not enough: two points at opposite ends of x are already
    // 100,000 m apart. A loop of exactly 50,000 m still passes.
    if (const float length = loopLength(layout.points); length > kLongestTrack) {
        error = fmt::format("track: the control points run {:.0f} m, at most {:.0f} m", length, kLongestTrack);
        return false;
    }
    return true;
}

bool readTrackFile(const std::filesystem::path& file, TrackLayout& layout, std::string& error) {
    Json json;
    if (!readJsonFile(file, json, error)) return false;
    if (!json.is_object() || !json.contains("track")) {
        error = "not a level file: no \"track\"";
        return false;
    }
    return readTrackLayout(json["track"], layout, error);
}

} // namespace hr
