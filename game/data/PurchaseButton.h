#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace hr {

class Button;
class Text;

/// A purchase offer: pressing its button asks the purchase service for `productId`, and once the
/// service reports it bought, the product's one completion handler runs (exactly once per
/// purchase; never for a cancelled, failed or pending one).
class PurchaseButton : public Component {
public:
    std::string productId;
    /// Unset: the button on this object.
    Ref<Button> button;
    /// When set, shows the product's price from the shop.
    Ref<Text> priceText;
    /// The grant, e.g. PurchaseGrants::ForUnlock(id) or a store card's pack grant. It may run
    /// after this offer's scene has gone, so it holds Refs, never raw pointers to scene objects.
    std::function<void()> onPurchaseCompleted;

    void Buy();

    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace hr
