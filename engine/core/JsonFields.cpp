#include "engine/core/JsonFields.h"

#include <fmt/format.h>

#include <cmath>

namespace hr {

std::string numberProblem(const nlohmann::json& value, const NumberRange& range) {
    const bool typeOk = range.whole ? value.is_number_integer() : value.is_number();
    const double number = typeOk ? value.get<double>() : 0;
    if (typeOk && std::isfinite(number) && number >= range.lowest && number <= range.highest) return {};
    return fmt::format("must be a {}number from {} to {}", range.whole ? "whole " : "", range.lowest, range.highest);
}

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error, std::size_t mostBytes) {
    std::string text;
    if (!readTextFile(file, text, error, mostBytes)) return false;
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& problem) { // a syntax error, or a number too large for a double
        // The message quotes the token it stopped at, which may be most of a damaged file.
        error = fmt::format("not valid JSON ({})", shortened(problem.what(), 160));
        return false;
    }
}

} // namespace hr
