#pragma once
#include "engine/core/TextFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace hr {

/// The numbers a field of a data file may hold; a value outside is as wrong as a value of the wrong type.
struct NumberRange {
    double lowest;
    double highest;
    bool whole = false; // integers only
};

/// Why `value` is not a number within `range` ("must be a whole number from 1 to 8"); empty when it is.
std::string numberProblem(const nlohmann::json& value, const NumberRange& range);

/// Reads the optional number `field` of `object` into `out` (left as it is when absent). A value
/// outside `range` or of another type gives false and "<where>: \"<field>\" must be ..." in `error`.
/// `range` must fit in T, so the conversion is exact for whole numbers and never overflows.
template <class T>
bool readNumber(const nlohmann::json& object, std::string_view field, const NumberRange& range, T& out,
                std::string& error, std::string_view where) {
    const auto found = object.find(field);
    if (found == object.end()) return true;
    if (std::string problem = numberProblem(*found, range); !problem.empty()) {
        error = std::string(where) + ": \"" + std::string(field) + "\" " + problem;
        return false;
    }
    out = static_cast<T>(found->template get<double>());
    return true;
}

/// Reads and parses a data file; any failure to read it (see readTextFile) or to parse it gives false
/// and a one-line reason in `error`. Nothing throws.
bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                  std::size_t mostBytes = kMostTextFileBytes);

} // namespace hr
