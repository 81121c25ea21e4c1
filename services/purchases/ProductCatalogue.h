#pragma once
#include "services/purchases/Product.h"

#include <filesystem>
#include <vector>

namespace hr {

/// Reads the store's products (content/data/products.json). A missing, unreadable or damaged
/// file, or any entry that breaks the rules, gives one error line and no products at all: an
/// empty shop is safe, a half-read one could sell the wrong thing.
std::vector<Product> loadProducts(const std::filesystem::path& file);

} // namespace hr
