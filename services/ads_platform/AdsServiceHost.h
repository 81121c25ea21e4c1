#pragma once
#include "engine/core/Component.h"
#include "services/ads_platform/AdsPlatform.h"

#include <memory>

namespace hr {

/// Holds the ads service for the run and gives it its turn each frame, so its completions and
/// ad events reach the game on the main thread. Sits on a node kept across scene loads.
class AdsServiceHost : public Component {
public:
    explicit AdsServiceHost(std::shared_ptr<AdsPlatform> platform) : platform_(std::move(platform)) {}

    AdsPlatform& platform() const { return *platform_; }
    /// Shared, so ad objects and the plugin can outlive this node at shut-down.
    const std::shared_ptr<AdsPlatform>& sharedPlatform() const { return platform_; }

    void onFrame() override;

private:
    std::shared_ptr<AdsPlatform> platform_;
};

} // namespace hr
