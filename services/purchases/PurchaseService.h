#pragma once
#include "services/purchases/Product.h"

#include <functional>
#include <string_view>
#include <vector>

namespace hr {

/// How a purchase request ended.
enum class PurchaseOutcome { Purchased, Cancelled, Failed, Pending };

/// "purchased", "cancelled", "failed" or "pending".
std::string_view outcomeName(PurchaseOutcome outcome);

/// The in-app purchase service as the game sees it. Every answer arrives on the main thread.
class PurchaseService {
public:
    /// Called once for a product that is now the player's.
    using Completion = std::function<void(const Product&)>;
    /// Called instead when a purchase was cancelled, failed or is waiting for approval.
    using NotCompleted = std::function<void(std::string_view productId, PurchaseOutcome)>;

    virtual ~PurchaseService() = default;

    /// The catalogue; empty when it could not be read.
    virtual const std::vector<Product>& products() const = 0;
    /// The product with that id, or null.
    const Product* product(std::string_view productId) const;

    /// Asks to buy a product. `onCompleted` runs exactly once if the purchase succeeds and never
    /// otherwise; `onNotCompleted` (optional) hears every other ending.
    virtual void purchase(std::string_view productId, Completion onCompleted, NotCompleted onNotCompleted = {}) = 0;
    /// Reports every non-consumable the player owns, once each.
    virtual void restorePurchases(Completion onRestored) = 0;
    /// Hands out the answers that are due; the service's host calls it every frame.
    virtual void deliverDueAnswers() = 0;
};

} // namespace hr
