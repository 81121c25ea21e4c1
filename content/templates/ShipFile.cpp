/*
 * Turns numbered JSON files into ShipFile values, checking types and ranges on the way.
 * readShipFiles starts each ship from the struct's defaults and hands it to readShipFile, which
 * passes the "shape" object to readShape and takes the "body" numbers itself. A reader stops at
 * the first problem and leaves its message in the shared `error` string, which readShipFiles logs.
 * Values are written into the output as they pass, so a failed read can leave a ship half filled.
 */
#include "content/templates/ShipFile.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace hr {
namespace {

// A ship beyond these sizes stalls the physics or, with thousands of engines, exhausts memory.
constexpr NumberRange kColorChannel{0, 1};
constexpr NumberRange kSize{0.05, 50};
constexpr NumberRange kEngines{1, 8, true};
constexpr NumberRange kMass{1, 100'000};
constexpr NumberRange kDrag{0.01, 100};

// An absent colour counts as success and leaves `out` as it was. A present one needs exactly three
// channels: [1, 0.5, 0] passes, while a fourth value for alpha is refused.
bool readColor(const nlohmann::json& shape, const char* field, Color& out, std::string& error) {
    if (!shape.contains(field)) return true;
    const auto& value = shape[field];
    // The array and size tests must come first, because indexing a const JSON array past its end
    // is undefined.
    const bool ok = value.is_array() && value.size() == 3 && numberProblem(value[0], kColorChannel).empty() &&
                    numberProblem(value[1], kColorChannel).empty() && numberProblem(value[2], kColorChannel).empty();
    if (!ok) {
        error = fmt::format("shape.{} must be three numbers [r, g, b] from 0 to 1", field);
        return false;
    }
    // Written only once all three channels have passed, so a bad colour never leaves a mixture;
    // alpha is fixed at 1.
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1};
    return true;
}

bool readStyle(const nlohmann::json& shape, ShipStyle& style, std::string& error) {
    if (!shape.contains("style")) return true;
    const auto& value = shape["style"];
    // The type test guards get<std::string>, which throws on any other JSON type.
    if (value.is_string() && shipStyleNamed(value.get<std::string>(), style)) return true;
    error = "shape.style must be one of \"dart\", \"wedge\", \"twinHull\", \"delta\", \"heavy\", \"needle\"";
    return false;
}

bool readShape(const nlohmann::json& shape, ShipShape& s, std::string& error) {
    if (!shape.is_object()) {
        error = "\"shape\" must be an object";
        return false;
    }
    // The chain stops at the first bad field, so `error` names that one and the fields before it
    // are already stored.
    return readStyle(shape, s.style, error) && readNumber(shape, "length", kSize, s.length, error, "shape") &&
           readNumber(shape, "width", kSize, s.width, error, "shape") &&
           readNumber(shape, "height", kSize, s.height, error, "shape") &&
           readNumber(shape, "noseLength", kSize, s.noseLength, error, "shape") &&
           readNumber(shape, "wingSpan", kSize, s.wingSpan, error, "shape") &&
           readNumber(shape, "finHeight", kSize, s.finHeight, error, "shape") &&
           readNumber(shape, "engines", kEngines, s.engines, error, "shape") && readColor(shape, "hull", s.hull, error) &&
           readColor(shape, "accent", s.accent, error) && readColor(shape, "canopy", s.canopy, error) && readColor(shape, "glow", s.glow, error);
}

} // namespace

bool readShipFile(const std::filesystem::path& file, ShipFile& ship, std::string& error) {
    nlohmann::json json;
    if (!readJsonFile(file, json, error)) return false;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (json.contains("name")) {
        if (!json["name"].is_string()) {
            error = "\"name\" must be a text";
            return false;
        }
        ship.name = json["name"].get<std::string>();
    }
    if (json.contains("shape") && !readShape(json["shape"], ship.shape, error)) return false;
    // A file without "body" is complete: the ship keeps the mass and drags it came in with.
    if (!json.contains("body")) return true;
    const auto& body = json["body"];
    if (!body.is_object()) {
        error = "\"body\" must be an object";
        return false;
    }
    return readNumber(body, "mass", kMass, ship.mass, error, "body") &&
           readNumber(body, "drag", kDrag, ship.drag, error, "body") &&
           readNumber(body, "angularDrag", kDrag, ship.angularDrag, error, "body");
}

std::vector<ShipFile> readShipFiles(const std::filesystem::path& folder, int count) {
    std::vector<ShipFile> ships;
    // Files count from 1 and the vector from 0, so 3.json lands at index 2; a count of zero or
    // less gives an empty list.
    for (int n = 1; n <= count; ++n) {
        const std::filesystem::path file = folder / fmt::format("{}.json", n);
        ShipFile ship;
        std::string error;
        if (!readShipFile(file, ship, error)) {
            Log::error("Ship file {}: {}; ship {} keeps the built-in look", file.string(), error, n);
            // Drops what was read before the failure, such as a valid name ahead of a bad engine
            // count. The default ship is still added, because addShipTemplates derives each
            // "Vehicles/<n>" name from the position in this list.
            ship = ShipFile{};
        }
        ships.push_back(ship);
    }
    return ships;
}

} // namespace hr
