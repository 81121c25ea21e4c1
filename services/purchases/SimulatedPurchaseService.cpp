/*
 * Plays the part of a store: it settles each purchase from the current mode or from the player's
 * choice, and remembers the unlocks that are owned. Requests never call back directly; they queue
 * an answer in due_, and deliverDueAnswers later runs the callbacks. Owned unlocks are read from
 * the account file on construction and written back whenever a new one is added. At most one
 * question is open at a time, which asking_ tracks.
 */
#include "services/purchases/SimulatedPurchaseService.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "services/purchases/PurchasePresenter.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace hr {

// The match is exact and case matters: "ok" gives Ok, while "OK" or an empty text gives nothing.
std::optional<PurchaseMode> parsePurchaseMode(std::string_view text) {
    if (text == "ask") return PurchaseMode::Ask;
    if (text == "ok") return PurchaseMode::Ok;
    if (text == "cancel") return PurchaseMode::Cancel;
    if (text == "fail") return PurchaseMode::Fail;
    if (text == "pending") return PurchaseMode::Pending;
    return std::nullopt;
}

namespace {

// An empty result means that the player has to decide.
std::optional<PurchaseOutcome> outcomeWithoutAsking(PurchaseMode mode) {
    switch (mode) {
    case PurchaseMode::Ok: return PurchaseOutcome::Purchased;
    case PurchaseMode::Cancel: return PurchaseOutcome::Cancelled;
    case PurchaseMode::Fail: return PurchaseOutcome::Failed;
    case PurchaseMode::Pending: return PurchaseOutcome::Pending;
    case PurchaseMode::Ask: break;
    }
    return std::nullopt;
}

} // namespace

SimulatedPurchaseService::SimulatedPurchaseService(std::vector<Product> products, std::filesystem::path accountFile)
    : products_(std::move(products)), accountFile_(std::move(accountFile)) {
    readAccount();
}

void SimulatedPurchaseService::purchase(std::string_view productId, Completion onCompleted, NotCompleted onNotCompleted) {
    const Product* wanted = product(productId);
    if (!wanted) {
        Log::error("Purchases: there is no product \"{}\" in the shop", productId);
        answer(std::string(productId), PurchaseOutcome::Failed, std::move(onCompleted), std::move(onNotCompleted));
        return;
    }
    // Checked before the mode, so a request made while the sheet is open fails even if the mode
    // has since been changed to Ok.
    if (asking_) {
        Log::warn("Purchases: \"{}\" refused, another purchase is waiting for the player", productId);
        answer(wanted->id, PurchaseOutcome::Failed, std::move(onCompleted), std::move(onNotCompleted));
        return;
    }
    if (const std::optional<PurchaseOutcome> outcome = outcomeWithoutAsking(mode_)) {
        answer(wanted->id, *outcome, std::move(onCompleted), std::move(onNotCompleted));
        return;
    }
    if (!presenter_) {
        Log::warn("Purchases: no purchase sheet to ask the player on; \"{}\" is cancelled", productId);
        answer(wanted->id, PurchaseOutcome::Cancelled, std::move(onCompleted), std::move(onNotCompleted));
        return;
    }
    // Set before ask, because a presenter that decides within the call clears it again; set
    // afterwards, it would stay true and block later purchases.
    asking_ = true;
    // The id and both callbacks are moved into the lambda and moved out again when it runs, so it
    // is good for one call only.
    presenter_->ask(*wanted, [this, id = wanted->id, onCompleted = std::move(onCompleted),
                              onNotCompleted = std::move(onNotCompleted)](bool buy) mutable {
        asking_ = false;
        answer(std::move(id), buy ? PurchaseOutcome::Purchased : PurchaseOutcome::Cancelled, std::move(onCompleted),
               std::move(onNotCompleted));
    });
}

// Ownership is recorded here, not on delivery, so owns() is already true when the completion
// callback runs.
void SimulatedPurchaseService::answer(std::string productId, PurchaseOutcome outcome, Completion onCompleted,
                                      NotCompleted onNotCompleted) {
    if (outcome == PurchaseOutcome::Purchased) {
        const Product* bought = product(productId);
        // insert reports true only for an id that was not yet in the set, so buying the same
        // unlock twice writes the file once. Consumables are never recorded and so never restored.
        if (bought && !bought->consumable && owned_.insert(bought->id).second) writeAccount();
    }
    due_.push_back(Answer{std::move(productId), outcome, std::move(onCompleted), std::move(onNotCompleted)});
}

void SimulatedPurchaseService::restorePurchases(Completion onRestored) {
    for (const std::string& id : owned_) {
        // An id in the account that the shop no longer lists is skipped. Each restored product
        // gets its own answer: two owned products mean two calls of onRestored, and none owned
        // means no call.
        if (product(id)) due_.push_back(Answer{id, PurchaseOutcome::Purchased, onRestored, {}});
    }
}

void SimulatedPurchaseService::deliverDueAnswers() {
    if (due_.empty()) return;
    // Answers may ask for more purchases; those wait for the next delivery.
    delivering_.swap(due_);
    for (Answer& due : delivering_) {
        Log::info("Purchases: \"{}\" {}", due.productId, outcomeName(due.outcome));
        const Product* answered = product(due.productId);
        if (due.outcome == PurchaseOutcome::Purchased && answered) {
            if (due.onCompleted) due.onCompleted(*answered);
        } else if (due.onNotCompleted) {
            due.onNotCompleted(due.productId, due.outcome);
        }
    }
    // Without this, the next swap would put the old answers back into due_ and they would be
    // delivered again.
    delivering_.clear();
}

void SimulatedPurchaseService::readAccount() {
    if (accountFile_.empty() || !std::filesystem::exists(accountFile_)) return;
    nlohmann::json account;
    std::string problem;
    try {
        if (readJsonFile(accountFile_, account, problem)) {
            // A missing "owned" or an entry that is not a string throws, and the handler below
            // turns that into the damaged-file report.
            for (const auto& id : account.at("owned")) owned_.insert(id.get<std::string>());
            return;
        }
    } catch (const nlohmann::json::exception& error) {
        problem = error.what();
    }
    // The loop may have added some ids before a bad entry threw, so a partly read list is dropped
    // as a whole.
    owned_.clear();
    Log::error("Purchases: the account file {} is damaged ({}); nothing is restored", accountFile_.string(), problem);
}

// Written beside and renamed into place, so a crash leaves the old list or the new one, never half.
void SimulatedPurchaseService::writeAccount() const {
    if (accountFile_.empty()) return;
    const std::filesystem::path partial = accountFile_.string() + ".partial";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(partial, std::ios::trunc);
        out << nlohmann::json{{"owned", owned_}}.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::error("Purchases: cannot write the account file {}", partial.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, accountFile_, error);
    if (error) Log::error("Purchases: cannot replace the account file {} ({})", accountFile_.string(), error.message());
}

} // namespace hr
