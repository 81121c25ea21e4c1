/*
 * Holds the parts common to every purchase service: the names of outcomes and the search for a
 * product by id.
 */
#include "services/purchases/PurchaseService.h"

#include <algorithm>

namespace hr {

std::string_view outcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
    case PurchaseOutcome::Purchased: return "purchased";
    case PurchaseOutcome::Cancelled: return "cancelled";
    case PurchaseOutcome::Failed: return "failed";
    case PurchaseOutcome::Pending: return "pending";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "failed";
}

const Product* PurchaseService::product(std::string_view productId) const {
    const std::vector<Product>& all = products();
    auto found = std::find_if(all.begin(), all.end(), [productId](const Product& p) { return p.id == productId; });
    // Points into the list products() returned, so it is valid only while that list stays
    // unchanged.
    return found != all.end() ? &*found : nullptr;
}

} // namespace hr
