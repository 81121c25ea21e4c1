#pragma once
#include "engine/core/Component.h"
#include "game/data/VirtualCurrency.h"

namespace hr {

/// A balance label anywhere on screen: while active it follows the wallet's announcements of its
/// currency and writes the balance into every text label of its object.
class VirtualCurrencyTextUI : public Component {
public:
    CurrencyTypeEnum type = CurrencyTypeEnum::CASH;

    void onActivated() override;
    void onDeactivated() override;

private:
    void OnUpdateVirtualCurrency(int value, CurrencyTypeEnum currencyType);

    int _subscription = 0;
};

} // namespace hr
