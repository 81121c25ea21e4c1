/*
 * Reads the product list as all or nothing. loadProducts parses the file, readProducts walks the
 * list, and readProduct checks one entry field by field. Each broken rule throws a ProductFault
 * that names the entry, which leaves the half-built vector behind on its way to loadProducts;
 * there it becomes one log line and an empty result.
 */
#include "services/purchases/ProductCatalogue.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace hr {
namespace {

using nlohmann::json;

constexpr std::size_t kLargestFile = 256 * 1024; // a catalogue is a few kilobytes
constexpr std::size_t kLongestId = 64;
constexpr std::size_t kLongestTitle = 80;
constexpr std::size_t kLongestPrice = 16;
constexpr NumberRange kAmount{0, 100'000'000, true}; // far above any pack, far below an int overflow

// A type of its own, so that loadProducts catches broken catalogue rules and lets other exceptions
// pass.
struct ProductFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Entries count from 0: fail(2, "id", "is missing") reports products[2], the third in the list.
// Callers rely on it not returning, as they use the checked value right after.
[[noreturn]] void fail(std::size_t entry, const char* field, const std::string& problem) {
    throw ProductFault(fmt::format("products[{}]: \"{}\" {}", entry, field, problem));
}

// Spelled-out ranges keep the result independent of the locale and refuse the bytes of accented
// letters.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

std::string readText(const json& entry, std::size_t index, const char* field, std::size_t longest) {
    const auto found = entry.find(field);
    if (found == entry.end()) fail(index, field, "is missing");
    if (!found->is_string()) fail(index, field, "must be a text");
    std::string text = found->get<std::string>();
    if (text.empty()) fail(index, field, "must not be empty");
    // size() counts bytes, and JSON text is UTF-8: a price of "€0.99" shows 5 characters but takes
    // 7 of its 16.
    if (text.size() > longest) fail(index, field, fmt::format("is longer than {} characters", longest));
    return text;
}

int readAmount(const json& entry, std::size_t index, const char* field) {
    int amount = 0;
    std::string problem;
    if (!readNumber(entry, field, kAmount, amount, problem, fmt::format("products[{}]", index))) throw ProductFault(problem);
    return amount;
}

Product readProduct(const json& entry, std::size_t index) {
    if (!entry.is_object()) throw ProductFault(fmt::format("products[{}] must be an object", index));
    Product product;
    product.id = readText(entry, index, "id", kLongestId);
    // all_of is true for an empty text, so this check relies on readText having refused one.
    if (!std::all_of(product.id.begin(), product.id.end(), isIdCharacter)) {
        fail(index, "id", "may hold only letters, digits, '_', '.' and '-'");
    }
    product.title = readText(entry, index, "title", kLongestTitle);
    product.price = readText(entry, index, "price", kLongestPrice);
    const auto consumable = entry.find("consumable");
    // There is no fallback to the default in Product: an entry has to say whether it can be bought
    // again.
    if (consumable == entry.end() || !consumable->is_boolean()) fail(index, "consumable", "must be true or false");
    product.consumable = consumable->get<bool>();
    product.cash = readAmount(entry, index, "cash");
    product.gold = readAmount(entry, index, "gold");
    return product;
}

std::vector<Product> readProducts(const json& document) {
    // The order matters: contains needs an object to find the key in, and a const json may be
    // indexed only with a key that exists.
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array()) {
        throw ProductFault("the top level must be an object with a \"products\" list");
    }
    std::vector<Product> products;
    std::set<std::string, std::less<>> ids;
    const json& list = document["products"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Product product = readProduct(list[i], i);
        // insert reports false for an id seen before. Case counts, so "Pack" and "pack" are two
        // products. The set keeps its own copy, which lets the product be moved away below.
        if (!ids.insert(product.id).second) fail(i, "id", fmt::format("\"{}\" is listed twice", product.id));
        products.push_back(std::move(product));
    }
    return products;
}

} // namespace

std::vector<Product> loadProducts(const std::filesystem::path& file) {
    json document;
    std::string problem;
    if (!readJsonFile(file, document, problem, kLargestFile)) {
        Log::error("Purchases: {}: {}; the shop is empty", file.string(), problem);
        return {};
    }
    try {
        // An empty "products" list is valid and gives an empty shop without an error line.
        return readProducts(document);
    } catch (const ProductFault& fault) {
        Log::error("Purchases: {} {}; the shop is empty", file.string(), fault.what());
    }
    return {};
}

} // namespace hr
