#include "services/ads_platform/SimulatedAdsConfig.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace hr {
namespace {

AdUnitBehaviour readBehaviour(const nlohmann::json& unit, const AdUnitBehaviour& fallback) {
    AdUnitBehaviour behaviour;
    behaviour.fill = unit.value("fill", fallback.fill);
    behaviour.loadSeconds = unit.value("loadSeconds", fallback.loadSeconds);
    behaviour.showFailure = unit.value("showFailure", fallback.showFailure);
    return behaviour;
}

SimulatedAdsConfig readService(const nlohmann::json& service) {
    SimulatedAdsConfig config;
    config.seed = service.value("seed", config.seed);
    config.startSeconds = service.value("startSeconds", config.startSeconds);
    const nlohmann::json adapters = service.value("adapters", nlohmann::json::array());
    for (const auto& adapter : adapters) {
        const AdapterState state = adapter.value("ready", false) ? AdapterState::Ready : AdapterState::NotReady;
        config.startStatus.adapters.emplace_back(adapter.at("name").get<std::string>(), state);
    }
    if (service.contains("defaultUnit")) config.defaultUnit = readBehaviour(service["defaultUnit"], config.defaultUnit);
    const nlohmann::json units = service.value("units", nlohmann::json::object());
    for (const auto& [id, unit] : units.items()) {
        config.units[id] = readBehaviour(unit, config.defaultUnit);
    }
    config.interstitialCloseSeconds = service.value("interstitialCloseSeconds", config.interstitialCloseSeconds);
    config.rewardedVideoSeconds = service.value("rewardedVideoSeconds", config.rewardedVideoSeconds);
    if (service.contains("reward")) {
        config.reward.type = service["reward"].value("type", config.reward.type);
        config.reward.amount = service["reward"].value("amount", config.reward.amount);
    }
    return config;
}

} // namespace

std::optional<AdsMode> parseAdsMode(std::string_view text) {
    if (text == "fill") return AdsMode::Fill;
    if (text == "nofill") return AdsMode::NoFill;
    if (text == "random") return AdsMode::Random;
    return std::nullopt;
}

const AdUnitBehaviour& SimulatedAdsConfig::behaviourOf(std::string_view adUnitId) const {
    auto found = units.find(adUnitId);
    return found != units.end() ? found->second : defaultUnit;
}

SimulatedAdsConfig SimulatedAdsConfig::load(const std::filesystem::path& adsFile) {
    std::ifstream in(adsFile);
    if (!in) {
        Log::error("Simulated ads: cannot read {}; using the built-in network settings", adsFile.string());
        return {};
    }
    try {
        return readService(nlohmann::json::parse(in).at("service"));
    } catch (const nlohmann::json::exception& error) {
        Log::error("Simulated ads: {} is damaged ({}); using the built-in network settings", adsFile.string(),
                   error.what());
        return {};
    }
}

} // namespace hr
