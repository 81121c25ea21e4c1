#pragma once
#include <string>

namespace hr {

/// One product of the store's catalogue, as content/data/products.json lists it.
struct Product {
    std::string id;
    std::string title;
    /// The price as the store shows it, currency sign included ("$0.99").
    std::string price;
    /// Packs are consumable and can be bought again; unlocks are owned once and restored.
    bool consumable = true;
    /// What a pack pays, for its store card; 0 for the unlocks.
    int cash = 0;
    int gold = 0;
};

} // namespace hr
