/*
 * Ties a button to the purchase service and fills in the product's price. The button is resolved
 * at creation, so that the first frame can attach Buy to its click. The price is looked up once,
 * in that first frame; without a service or a known product the label keeps the text it has.
 */
#include "game/data/PurchaseButton.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameServices.h"
#include "services/purchases/PurchaseService.h"

namespace hr {

void PurchaseButton::onCreated() {
    if (!button) button = node().getComponent<Button>();
}

void PurchaseButton::onFirstFrame() {
    if (button) button->onClick->add(*this, [this] { Buy(); });
    PurchaseService* service = GameServices::instance ? GameServices::instance->purchases.get() : nullptr;
    const Product* product = service ? service->product(productId) : nullptr;
    if (priceText && product) priceText->setText(product->price);
}

void PurchaseButton::Buy() {
    PurchaseService* service = GameServices::instance ? GameServices::instance->purchases.get() : nullptr;
    if (!service) {
        Log::warn("PurchaseButton: no purchase service is running; \"{}\" cannot be bought", productId);
        return;
    }
    // The handler is copied into the callback instead of being reached through this component,
    // which may be gone when the purchase completes.
    service->purchase(productId, [grant = onPurchaseCompleted](const Product&) {
        if (grant) grant();
    });
}

} // namespace hr
