#pragma once
#include <memory>

namespace hr {

class Engine;
class SimulatedPurchaseService;

/// Starts the simulated purchase service for the run: a node kept across scene loads
/// ("PurchaseService") that holds it, hands it its turn each frame and draws its sheet.
/// Call once, at start-up.
SimulatedPurchaseService& installSimulatedPurchaseService(Engine& engine, std::shared_ptr<SimulatedPurchaseService> service);

} // namespace hr
