#pragma once
#include "engine/core/Component.h"
#include "services/purchases/PurchaseService.h"

#include <memory>

namespace hr {

/// Holds the purchase service for the run and gives it its turn every frame (game time frozen or
/// not), so its answers reach the game on the main thread. Sits on a node kept across scene loads.
class PurchaseServiceHost : public Component {
public:
    explicit PurchaseServiceHost(std::shared_ptr<PurchaseService> service) : service_(std::move(service)) {}

    PurchaseService& service() const { return *service_; }
    const std::shared_ptr<PurchaseService>& sharedService() const { return service_; }

    void onFrame() override { service_->deliverDueAnswers(); }

private:
    std::shared_ptr<PurchaseService> service_;
};

} // namespace hr
