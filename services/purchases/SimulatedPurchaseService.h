#pragma once
#include "services/purchases/PurchaseService.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class PurchasePresenter;

/// ask: the purchase sheet waits for Buy or Cancel; the others answer every request at once so.
enum class PurchaseMode { Ask, Ok, Cancel, Fail, Pending };

/// The mode named "ask", "ok", "cancel", "fail" or "pending"; nothing for any other text.
std::optional<PurchaseMode> parsePurchaseMode(std::string_view text);

/// A purchase service without a store behind it: the outcome of a purchase is the mode's (or the
/// player's, on the sheet), owned unlocks are remembered in a file of their own (the player's
/// account), and every answer waits until the next `deliverDueAnswers`.
class SimulatedPurchaseService : public PurchaseService {
public:
    /// `accountFile` keeps the owned unlocks between runs; empty keeps them in memory only.
    SimulatedPurchaseService(std::vector<Product> products, std::filesystem::path accountFile);

    PurchaseMode mode() const { return mode_; }
    void setMode(PurchaseMode mode) { mode_ = mode; }
    /// Without a presenter, asking the player is impossible and a purchase counts as cancelled.
    void setPresenter(PurchasePresenter* presenter) { presenter_ = presenter; }
    bool owns(std::string_view productId) const { return owned_.contains(productId); }

    const std::vector<Product>& products() const override { return products_; }
    void purchase(std::string_view productId, Completion onCompleted, NotCompleted onNotCompleted = {}) override;
    void restorePurchases(Completion onRestored) override;
    void deliverDueAnswers() override;

private:
    struct Answer {
        std::string productId;
        PurchaseOutcome outcome;
        Completion onCompleted;
        NotCompleted onNotCompleted;
    };

    void answer(std::string productId, PurchaseOutcome outcome, Completion onCompleted, NotCompleted onNotCompleted);
    void readAccount();
    void writeAccount() const;

    std::vector<Product> products_;
    std::filesystem::path accountFile_;
    std::set<std::string, std::less<>> owned_;
    PurchaseMode mode_ = PurchaseMode::Ask;
    PurchasePresenter* presenter_ = nullptr;
    bool asking_ = false; // the sheet is open: one purchase at a time
    std::vector<Answer> due_;
    std::vector<Answer> delivering_;
};

} // namespace hr
