#pragma once
#include "engine/math/Random.h"
#include "services/ads_platform/AdPresenter.h"
#include "services/ads_platform/SimulatedAdsConfig.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace hr {

/// The shared state of the simulated ads service: chances, the clock and the queue of answers.
/// Ad objects hold it, so it outlives the service object that created them.
class SimulatedAdsNetwork : public std::enable_shared_from_this<SimulatedAdsNetwork> {
public:
    explicit SimulatedAdsNetwork(SimulatedAdsConfig config) : config_(std::move(config)), random_(config_.seed) {}

    const SimulatedAdsConfig& config() const { return config_; }
    AdsMode mode() const { return config_.mode; }
    void setMode(AdsMode mode) { config_.mode = mode; }

    /// Queues an answer for the first delivery at least `seconds` from now.
    void after(double seconds, std::function<void()> answer);
    /// Hands out every answer due by `realSeconds` that was queued before this call.
    void deliverDue(double realSeconds);

    /// The failure a load of this unit ends in, or nothing when it fills; decided at request time.
    std::optional<AdError> rollLoad(std::string_view adUnitId);
    double loadSeconds(std::string_view adUnitId) const { return config_.behaviourOf(adUnitId).loadSeconds; }
    /// The failure showing a loaded ad ends in, or nothing.
    std::optional<AdError> rollShow(std::string_view adUnitId);

    /// Puts a full-screen ad in front of the player; false when another one is already up.
    bool present(FullScreenAd ad);
    AdPresenter* presenter() const { return presenter_; }
    void setPresenter(AdPresenter* presenter) { presenter_ = presenter; }
    int nextBannerId() { return ++lastBannerId_; }

    /// What every showing earns: an impression worth a fixed amount.
    static AdRevenue impressionValue() { return {"USD", 1500}; }

private:
    struct Answer {
        double due;
        std::uint64_t order;
        std::function<void()> deliver;
    };

    void playWithoutPresenter(FullScreenAd ad);

    SimulatedAdsConfig config_;
    Random random_;
    AdPresenter* presenter_ = nullptr;
    bool fullScreenUp_ = false;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Answer> answers_;
    int lastBannerId_ = 0;
};

} // namespace hr
