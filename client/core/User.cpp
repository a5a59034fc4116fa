#include "client/core/User.h"

#include "client/core/AddressModel.h"
#include "client/core/CityModel.h"
#include "client/core/NetWork.h"
#include "client/core/ServerValue.h"
#include "client/core/UserDefaultsKeys.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Application.h"

namespace qb {

namespace {

std::shared_ptr<User>& instance() {
    static std::shared_ptr<User> session;
    return session;
}

// A login answer's value as the text a property keeps, read as every record reads text; null
// leaves the property as it was.
void copyText(const nlohmann::json& answer, const char* key, std::optional<std::string>& property) {
    const auto& value = ServerValue::member(answer, key);
    if (!value.is_null()) property = ServerValue::text(value);
}

}  // namespace

User& User::shareInstance() {
    if (!instance()) {
        instance() = std::make_shared<User>();
        instance()->restore();
    }
    return *instance();
}

std::weak_ptr<User> User::weakInstance() {
    shareInstance();
    return instance();
}

User::User() = default;

void User::restore() {
    *this = User();
    auto stored = kit::UserDefaults::standard().objectForKey(kUserInfoKey);
    if (stored.is_object()) copyFromDictionary(stored);
}

bool User::isLogin() const {
    return kit::UserDefaults::standard().objectForKey(kUserInfoKey).is_object();
}

void User::copyFromDictionary(const nlohmann::json& answer) {
    // Keys without a property are ignored; ids and other values are kept as text.
    copyText(answer, "user_id", user_id_);
    copyText(answer, "shareType", shareType_);
    copyText(answer, "token", token_);
    copyText(answer, "user_avatar", user_avatar_);
    copyText(answer, "user_regtime", user_regtime_);
    copyText(answer, "user_score", user_score_);
    copyText(answer, "provinceId", provinceId_);
    copyText(answer, "urlString", urlString_);
    copyText(answer, "city", city_);
    copyText(answer, "province", province_);
    copyText(answer, "distrct", distrct_);
    copyText(answer, "lastShopId", lastShopId_);
}

void User::setDataWithDictionary(const nlohmann::json& answer) {
    copyFromDictionary(answer);
    NetWork::upLoadUrlHead();
}

void User::logOut() {
    auto& defaults = kit::UserDefaults::standard();
    defaults.setObject(kUserInfoKey, "");
    defaults.setObject(kDeliveryAddressKey, "");
    token_ = "";
    addressModel_.reset();
    NetWork::upLoadUrlHead();
}

std::shared_ptr<CityModel> User::cityModel() const {
    return cityModel_ ? cityModel_ : CityModel::defaultCity();
}

void User::alertViewClickedButtonAtIndex(kit::Alert& alert, int) {
    if (alert.tag() != kUpdateAlertTag) return;
    auto& application = kit::Application::shared();
    application.openURL(urlString_.value_or(""));
    application.terminate();
}

}  // namespace qb
