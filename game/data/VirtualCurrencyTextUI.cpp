/*
 * Shows one currency's balance on the labels of its object, driven by the wallet's static event.
 * Activation subscribes and deactivation removes that same subscription through the stored id, so
 * the labels are written only while the component is active.
 */
#include "game/data/VirtualCurrencyTextUI.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

#include <string>

namespace hr {

void VirtualCurrencyTextUI::onActivated() {
    _subscription = VirtualCurrency::OnUpdateVirtualCurrencyUIEvent.add(
        *this, [this](int value, CurrencyTypeEnum currencyType) { OnUpdateVirtualCurrency(value, currencyType); });
}

void VirtualCurrencyTextUI::onDeactivated() {
    VirtualCurrency::OnUpdateVirtualCurrencyUIEvent.remove(_subscription);
    _subscription = 0;
}

// Plain and rich labels of the object alike.
void VirtualCurrencyTextUI::OnUpdateVirtualCurrency(int value, CurrencyTypeEnum currencyType) {
    // The wallet announces cash and gold together; without this test the gold figure would
    // overwrite a cash label.
    if (currencyType != type) return;
    const std::string digits = std::to_string(value);
    for (Text* label : node().getComponents<Text>()) label->setText(digits);
}

} // namespace hr
