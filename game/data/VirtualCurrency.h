#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace hr {

class SettingsStore;
class Text;

/// The cash and gold wallet of a scene: balances live in the settings store (never cached), every
/// change is flushed at once and shown on the scene's balance labels and announced to the others.
class VirtualCurrency : public Component {
public:
    enum class CurrencyTypeEnum { CASH = 0, GOLD = 1, BOTH = 2 };

    int defaultCash = 1000;
    int defaultGold = 5;
    /// The registered wallet; each scene's wallet registers once the previous one is gone.
    inline static Ref<VirtualCurrency> instance;
    /// Raised after every change, first with the cash balance, then with the gold balance.
    inline static Event<int, CurrencyTypeEnum> OnUpdateVirtualCurrencyUIEvent;
    std::vector<Ref<Text>> CashCurrencyText;
    std::vector<Ref<Text>> GoldCurrencyText;

    /// The settings key of a balance: the currency's name ("CASH", "GOLD"); empty for BOTH.
    static std::string_view KeyOf(CurrencyTypeEnum currencyType);

    int GetCurrency(CurrencyTypeEnum currencyType);
    void AddCurrency(CurrencyTypeEnum currencyType, int currency);
    /// Spends without testing the balance; callers test it first.
    void SpendCurrency(CurrencyTypeEnum currencyType, int currency);
    void SpendCash(int amount) { SpendCurrency(CurrencyTypeEnum::CASH, amount); }
    void SpendGold(int amount) { SpendCurrency(CurrencyTypeEnum::GOLD, amount); }
    void UpdateVirtualCurrencyText();
    void ResetCurrency(int val);
    /// A developer's top-up: 10000 of each, neither flushed nor shown.
    void Add1000Currencey();

    void onCreated() override;
    void onFirstFrame() override;

private:
    /// The new player's balances; runs once per wallet, before its first read or payment, so a
    /// payment made by a panel whose first frame comes earlier still lands on the starting balance.
    void StartWallet();
    void WriteBalance(CurrencyTypeEnum currencyType, int balance);
    SettingsStore& Store();

    bool _started = false;
};

using CurrencyTypeEnum = VirtualCurrency::CurrencyTypeEnum;

} // namespace hr
