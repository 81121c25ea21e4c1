/*
 * Turns the "service" object of the ads file into a SimulatedAdsConfig, and the names of ads modes
 * into AdsMode values. load reads the JSON, then readService runs the part readers in a fixed
 * order; they all write into the same config, and the first failure stops the chain with its text
 * in error. One bad field gives up the whole config in favour of the built-in defaults.
 */
#include "services/ads_platform/SimulatedAdsConfig.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace hr {
namespace {

using Json = nlohmann::json;

// A chance is a share; waits stay within a minute or two, so no ad can be made that never closes.
constexpr NumberRange kChance{0, 1};
constexpr NumberRange kWait{0, 60};
constexpr NumberRange kVideo{0, 300};
constexpr NumberRange kRewardAmount{0, 1'000'000};
constexpr NumberRange kSeed{0, 9'007'199'254'740'992.0, true}; // whole numbers a double holds exactly
// Bounds the adapter list and the unit map alike: 256 entries pass, 257 make the file fail.
constexpr std::size_t kMostEntries = 256;

bool readBehaviour(const Json& unit, const std::string& where, AdUnitBehaviour& behaviour, std::string& error) {
    if (!unit.is_object()) {
        error = where + " must be an object";
        return false;
    }
    return readNumber(unit, "fill", kChance, behaviour.fill, error, where) &&
           readNumber(unit, "loadSeconds", kWait, behaviour.loadSeconds, error, where) &&
           readNumber(unit, "showFailure", kChance, behaviour.showFailure, error, where);
}

// An absent list succeeds and leaves status as it was. Entries are appended as they pass, so a bad
// third one leaves two behind; load then drops the whole config.
bool readAdapters(const Json& service, AdsStartStatus& status, std::string& error) {
    const auto adapters = service.find("adapters");
    if (adapters == service.end()) return true;
    if (!adapters->is_array() || adapters->size() > kMostEntries) {
        error = fmt::format("service: \"adapters\" must be a list of at most {} entries", kMostEntries);
        return false;
    }
    for (const Json& adapter : *adapters) {
        const auto name = adapter.find("name");
        const auto ready = adapter.find("ready");
        // find on a JSON value that is no object gives end(), so both lookups above may run before
        // this test refuses such an entry.
        if (!adapter.is_object() || name == adapter.end() || !name->is_string() ||
            (ready != adapter.end() && !ready->is_boolean())) {
            error = "service: every adapter needs a text \"name\" and may say \"ready\": true or false";
            return false;
        }
        // A missing "ready" counts as not ready; the end() test comes first because end() must not
        // be dereferenced.
        const bool isReady = ready != adapter.end() && ready->get<bool>();
        status.adapters.emplace_back(name->get<std::string>(), isReady ? AdapterState::Ready : AdapterState::NotReady);
    }
    return true;
}

bool readUnits(const Json& service, SimulatedAdsConfig& config, std::string& error) {
    // Has to be read before the units, which copy it. A const Json may be indexed only with a key
    // that exists, hence the contains test.
    if (service.contains("defaultUnit") &&
        !readBehaviour(service["defaultUnit"], "service.defaultUnit", config.defaultUnit, error)) {
        return false;
    }
    const auto units = service.find("units");
    if (units == service.end()) return true;
    if (!units->is_object() || units->size() > kMostEntries) {
        error = fmt::format("service: \"units\" must be an object of at most {} units", kMostEntries);
        return false;
    }
    for (const auto& [id, unit] : units->items()) {
        // Each unit starts from the default one: with defaultUnit.loadSeconds at 2, a unit whose
        // reading changes only fill still answers after 2 seconds.
        AdUnitBehaviour behaviour = config.defaultUnit;
        if (!readBehaviour(unit, "service.units." + id, behaviour, error)) return false;
        config.units[id] = behaviour;
    }
    return true;
}

bool readReward(const Json& service, AdReward& reward, std::string& error) {
    const auto found = service.find("reward");
    if (found == service.end()) return true;
    if (!found->is_object() || (found->contains("type") && !(*found)["type"].is_string())) {
        error = "service: \"reward\" must be an object with a text \"type\"";
        return false;
    }
    if (found->contains("type")) reward.type = (*found)["type"].get<std::string>();
    return readNumber(*found, "amount", kRewardAmount, reward.amount, error, "service.reward");
}

bool readService(const Json& file, SimulatedAdsConfig& config, std::string& error) {
    // A file whose top level is a list or a plain value gets end() here and ends in the same error
    // as a missing "service".
    const auto service = file.is_object() ? file.find("service") : file.end();
    if (!file.is_object() || service == file.end() || !service->is_object()) {
        error = "no \"service\" object";
        return false;
    }
    return readNumber(*service, "seed", kSeed, config.seed, error, "service") &&
           readNumber(*service, "startSeconds", kWait, config.startSeconds, error, "service") &&
           readAdapters(*service, config.startStatus, error) && readUnits(*service, config, error) &&
           readNumber(*service, "interstitialCloseSeconds", kWait, config.interstitialCloseSeconds, error, "service") &&
           readNumber(*service, "rewardedVideoSeconds", kVideo, config.rewardedVideoSeconds, error, "service") &&
           readReward(*service, config.reward, error);
}

} // namespace

// Matches the exact lower-case text: "fill" gives Fill, while "Fill" gives nothing.
std::optional<AdsMode> parseAdsMode(std::string_view text) {
    if (text == "fill") return AdsMode::Fill;
    if (text == "nofill") return AdsMode::NoFill;
    if (text == "random") return AdsMode::Random;
    return std::nullopt;
}

// The reference points into this config, so it holds only while the config and its units stay in
// place. An id that is not listed gets defaultUnit.
const AdUnitBehaviour& SimulatedAdsConfig::behaviourOf(std::string_view adUnitId) const {
    auto found = units.find(adUnitId);
    return found != units.end() ? found->second : defaultUnit;
}

SimulatedAdsConfig SimulatedAdsConfig::load(const std::filesystem::path& adsFile) {
    Json file;
    SimulatedAdsConfig config;
    std::string error;
    // A failure can leave config partly filled, which is why a fresh one is returned below.
    if (readJsonFile(adsFile, file, error) && readService(file, config, error)) return config;
    Log::error("Simulated ads: {}: {}; using the built-in network settings", adsFile.string(), error);
    return {};
}

} // namespace hr
