#include "services/ads_platform/SimulatedAdsService.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "services/ads_platform/AdOverlay.h"
#include "services/ads_platform/AdsServiceHost.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"

namespace hr {

SimulatedAdsPlatform& installSimulatedAdsService(Engine& engine, SimulatedAdsConfig config) {
    auto service = std::make_shared<SimulatedAdsPlatform>(std::move(config));
    // Built in a scene of its own, moved to the persistent one, and the empty scene let go.
    Scene& startUp = engine.scenes().createEmpty("AdsServiceStartUp");
    Node& node = startUp.createRoot("AdsService");
    node.addComponent<AdsServiceHost>(service);
    node.addComponent<AdOverlay>(service);
    engine.scenes().keepAcrossLoads(node);
    engine.scenes().unload(startUp);
    return *service;
}

} // namespace hr
