// The store's products: any bytes give the file's products, each with an id and sane amounts, or none.
#include "FuzzInput.h"
#include "services/purchases/ProductCatalogue.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    std::set<std::string> ids;
    for (const Product& product : loadProducts(asFile(data, size))) {
        require(!product.id.empty() && ids.insert(product.id).second);
        require(product.cash >= 0 && product.gold >= 0);
    }
    return 0;
}
