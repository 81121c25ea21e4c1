#pragma once
#include "services/ads_platform/SimulatedAdsConfig.h"

namespace hr {

class Engine;
class SimulatedAdsPlatform;

/// Starts the simulated ads service for the run: a node kept across scene loads ("AdsService")
/// that holds the service, hands it its turn each frame and draws its ads. Call once, at start-up.
SimulatedAdsPlatform& installSimulatedAdsService(Engine& engine, SimulatedAdsConfig config);

} // namespace hr
