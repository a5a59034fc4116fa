#include "client/core/User.h"

#include "client/core/AddressModel.h"
#include "client/core/CityModel.h"
#include "client/core/NetWork.h"
#include "client/core/UserDefaultsKeys.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Application.h"

namespace qb {

namespace {

std::shared_ptr<User>& instance() {
    static std::shared_ptr<User> session;
    return session;
}

// A login answer's value as the text a property keeps; null leaves the property as it was, since
// the answer lands on a session that may already hold values of its own.
template <auto Member>
RecordField<User> sessionText(std::string_view key) {
    auto field = recordField<Member, User>(key);
    field.readNull = [](User&, NullValue) {};
    return field;
}

}  // namespace

User& User::shareInstance() {
    if (!instance()) {
        instance() = std::make_shared<User>();
        instance()->restore();
    }
    return *instance();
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

// Keys without a property are ignored; ids and other values are kept as text.
const RecordFields<User> User::kFields{
    sessionText<&User::user_id_>("user_id"),
    sessionText<&User::shareType_>("shareType"),
    sessionText<&User::token_>("token"),
    sessionText<&User::user_avatar_>("user_avatar"),
    sessionText<&User::user_regtime_>("user_regtime"),
    sessionText<&User::user_score_>("user_score"),
    sessionText<&User::provinceId_>("provinceId"),
    sessionText<&User::urlString_>("urlString"),
    sessionText<&User::city_>("city"),
    sessionText<&User::province_>("province"),
    sessionText<&User::distrct_>("distrct"),
    sessionText<&User::lastShopId_>("lastShopId"),
};

void User::copyFromDictionary(const AnswerValue& answer) {
    kFields.read(*this, answer);
}

void User::setDataWithDictionary(const AnswerValue& answer) {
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

void User::openUpdateAndQuit() {
    auto& application = kit::Application::shared();
    application.openURL(urlString_.value_or(""));
    application.terminate();
}

}  // namespace qb
