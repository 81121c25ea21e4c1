#include "services/purchases/SimulatedPurchases.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "services/purchases/PurchaseServiceHost.h"
#include "services/purchases/PurchaseSheet.h"
#include "services/purchases/SimulatedPurchaseService.h"

namespace hr {

SimulatedPurchaseService& installSimulatedPurchaseService(Engine& engine, std::shared_ptr<SimulatedPurchaseService> service) {
    // Built in a scene of its own, moved to the persistent one, and the empty scene let go.
    Scene& startUp = engine.scenes().createEmpty("PurchaseServiceStartUp");
    Node& node = startUp.createRoot("PurchaseService");
    node.addComponent<PurchaseServiceHost>(service);
    node.addComponent<PurchaseSheet>(service);
    engine.scenes().keepAcrossLoads(node);
    engine.scenes().unload(startUp);
    return *service;
}

} // namespace hr
