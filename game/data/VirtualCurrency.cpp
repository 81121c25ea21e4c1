/*
 * Keeps the cash and gold balances in the settings store and reports them to the screen. Reads and
 * payments go through GetCurrency, which first makes sure StartWallet has set the opening
 * balances. Adding and spending then write the new balance, flush it and call
 * UpdateVirtualCurrencyText, which tells the event's listeners and then this wallet's own labels.
 */
#include "game/data/VirtualCurrency.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/data/GameConstants.h"

#include <string>

namespace hr {
namespace {

void showBalance(const std::vector<Ref<Text>>& labels, int balance) {
    const std::string digits = std::to_string(balance);
    for (const Ref<Text>& label : labels) {
        if (label) label->setText(digits);
    }
}

} // namespace

std::string_view VirtualCurrency::KeyOf(CurrencyTypeEnum currencyType) {
    switch (currencyType) {
    case CurrencyTypeEnum::CASH: return GameConstants::P_Cash;
    case CurrencyTypeEnum::GOLD: return GameConstants::P_Gold;
    case CurrencyTypeEnum::BOTH: break;
    }
    return {};
}

void VirtualCurrency::onCreated() {
    // A wallet created while another is registered does not replace it, though it still starts up
    // on its own first frame.
    if (!instance) instance = this;
}

void VirtualCurrency::onFirstFrame() { StartWallet(); }

SettingsStore& VirtualCurrency::Store() { return engine().settings(); }

void VirtualCurrency::StartWallet() {
    if (_started) return;
    // Set before anything is announced: a listener that calls GetCurrency comes back into this
    // method and must return at once.
    _started = true;
    SettingsStore& store = Store();
    // Until the tutorial is done a broke player is topped up again, so the first ship stays affordable.
    if (store.getInt(GameConstants::P_TutorialShown, 0) != 1 && store.getInt(GameConstants::P_Cash, 0) <= 0) {
        WriteBalance(CurrencyTypeEnum::CASH, defaultCash);
    }
    // Only a missing key is filled here, so a stored balance of 0 is kept once the tutorial is
    // done.
    if (!store.hasKey(GameConstants::P_Cash)) WriteBalance(CurrencyTypeEnum::CASH, defaultCash);
    if (!store.hasKey(GameConstants::P_Gold)) WriteBalance(CurrencyTypeEnum::GOLD, defaultGold);
    UpdateVirtualCurrencyText();
}

void VirtualCurrency::WriteBalance(CurrencyTypeEnum currencyType, int balance) {
    const std::string_view key = KeyOf(currencyType);
    // BOTH has no key, so nothing is stored for it.
    if (key.empty()) return;
    Store().setInt(key, balance);
    Store().flush();
}

int VirtualCurrency::GetCurrency(CurrencyTypeEnum currencyType) {
    StartWallet();
    const std::string_view key = KeyOf(currencyType);
    return key.empty() ? 0 : Store().getInt(key, 0);
}

void VirtualCurrency::AddCurrency(CurrencyTypeEnum currencyType, int currency) {
    // GetCurrency starts the wallet before the sum is made: adding 500 for a new player with the
    // default 1000 cash stores 1500, not 500.
    WriteBalance(currencyType, GetCurrency(currencyType) + currency);
    UpdateVirtualCurrencyText();
}

void VirtualCurrency::SpendCurrency(CurrencyTypeEnum currencyType, int currency) {
    WriteBalance(currencyType, GetCurrency(currencyType) - currency);
    UpdateVirtualCurrencyText();
}

void VirtualCurrency::UpdateVirtualCurrencyText() {
    const int cash = Store().getInt(GameConstants::P_Cash, 0);
    const int gold = Store().getInt(GameConstants::P_Gold, 0);
    // Both balances go out whichever one changed, so listeners must filter by currency.
    if (!OnUpdateVirtualCurrencyUIEvent.empty()) {
        OnUpdateVirtualCurrencyUIEvent.invoke(cash, CurrencyTypeEnum::CASH);
        OnUpdateVirtualCurrencyUIEvent.invoke(gold, CurrencyTypeEnum::GOLD);
    }
    showBalance(CashCurrencyText, cash);
    showBalance(GoldCurrencyText, gold);
}

void VirtualCurrency::ResetCurrency(int val) {
    Store().setInt(GameConstants::P_Currency, val);
    Store().flush();
}

void VirtualCurrency::Add1000Currencey() {
    SettingsStore& store = Store();
    store.setInt(GameConstants::P_Cash, store.getInt(GameConstants::P_Cash, 0) + 10000);
    store.setInt(GameConstants::P_Gold, store.getInt(GameConstants::P_Gold, 0) + 10000);
}

} // namespace hr
