#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/purchases/PurchasePresenter.h"

#include <functional>
#include <memory>

namespace hr {

class Node;
class SimulatedPurchaseService;
class Text;

/// The simulated store's confirmation sheet, over every game screen and ad: the product, its
/// price, and "PurchaseSheet/BuyButton" and "PurchaseSheet/CancelButton".
class PurchaseSheet : public Component, public PurchasePresenter {
public:
    static constexpr int SortOrder = 1001;

    explicit PurchaseSheet(std::shared_ptr<SimulatedPurchaseService> service) : service_(std::move(service)) {}

    bool isOpen() const;
    void ask(const Product& product, std::function<void(bool buy)> decided) override;

    void onCreated() override;
    void onDestroyed() override;

private:
    void Build();
    void Decide(bool buy);

    std::shared_ptr<SimulatedPurchaseService> service_;
    std::function<void(bool)> decided_;
    Ref<Node> sheet_;
    Ref<Text> title_;
    Ref<Text> price_;
};

} // namespace hr
