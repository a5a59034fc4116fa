#include "client/cart/Product.h"

#include <map>

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<Product> Product::initWithDictionary(const nlohmann::json& dictionary) {
    auto product = std::make_shared<Product>();
    if (dictionary.is_object())
        for (const auto& [key, value] : dictionary.items()) product->setValue(value, key);
    return product;
}

void Product::setValue(const nlohmann::json& value, const std::string& key) {
    static const std::map<std::string, std::optional<std::string> Product::*> kFields = {
        {"order_no", &Product::order_no},         {"order_title", &Product::order_title},
        {"total_amount", &Product::total_amount}, {"order_desc", &Product::order_desc},
        {"is_available", &Product::is_available},
    };
    if (auto field = kFields.find(key); field != kFields.end())
        this->*(field->second) = ServerValue::text(value);
}

}  // namespace qb
