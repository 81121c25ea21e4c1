#pragma once
#include "services/purchases/Product.h"

#include <functional>

namespace hr {

/// Where the simulated service asks the player to confirm a purchase: the purchase sheet.
class PurchasePresenter {
public:
    virtual ~PurchasePresenter() = default;
    /// Shows the product and its price until the player decides; `decided(true)` buys.
    virtual void ask(const Product& product, std::function<void(bool buy)> decided) = 0;
};

} // namespace hr
