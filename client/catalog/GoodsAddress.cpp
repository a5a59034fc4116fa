#include "client/catalog/GoodsAddress.h"

#include <cctype>
#include <utility>
#include <vector>

#include "client/core/NetString.h"
#include "client/core/ServerValue.h"
#include "client/core/SiteAddress.h"
#include "client/core/User.h"
#include "client/location/CityModel.h"

namespace qb {

namespace {

std::string queryValue(const std::string& text) {
    return percentEncoded(text, [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

std::string assertion() {
    const auto& user = User::shareInstance();
    if (!user.isLogin()) return "0";
    return user.token().value_or("") + user.user_id();
}

}  // namespace

std::string goodsDetailAddress(const Goods& item) {
    auto city = User::shareInstance().cityModel();
    std::vector<std::pair<const char*, std::string>> fields{
        {"shop_id", ServerValue::text(item.shop_id)},
        {"goods_id", ServerValue::text(item.goods_id)},
        {"city_id", city ? city->city_id : ""},
        {"assertion", assertion()},
        {"province_id", city ? city->province_id : ""},
    };
    std::string address = siteAddress("/app/detail");
    char separator = '?';
    for (const auto& [key, value] : fields) {
        address += separator;
        address += key;
        address += '=';
        address += queryValue(value);
        separator = '&';
    }
    return address;
}

}  // namespace qb
