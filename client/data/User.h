#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"
#include "kit/services/Location.h"

namespace qb {

class AddressModel;
class CityModel;

// The session: who is logged in (the login answer stored under "UserInfo"), the token and user id
// the gateway sends, and the run-time state pages pass to each other. One object for the whole run.
class User {
public:
    static User& shareInstance();

    // Logged in exactly when "UserInfo" holds a dictionary.
    bool isLogin() const;
    // Copies the login answer onto the session and sends the request headers again.
    void setDataWithDictionary(const AnswerValue& answer);
    // Ends the session: "UserInfo" and "PeiSongAddress" become "", the token "", no address.
    void logOut();
    void setRealLocation(const kit::Location& location) { location_ = location; }

    const std::optional<std::string>& shareType() const { return shareType_; }
    void setShareType(std::string value) { shareType_ = std::move(value); }
    const std::optional<std::string>& token() const { return token_; }
    void setToken(std::optional<std::string> value) { token_ = std::move(value); }
    const std::optional<std::string>& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::optional<std::string> value) { user_avatar_ = std::move(value); }
    // "(null)" while never set.
    std::string user_id() const { return user_id_.value_or("(null)"); }
    void setUser_id(std::optional<std::string> value) { user_id_ = std::move(value); }
    const std::optional<std::string>& user_regtime() const { return user_regtime_; }
    void setUser_regtime(std::optional<std::string> value) { user_regtime_ = std::move(value); }
    const std::optional<std::string>& user_score() const { return user_score_; }
    void setUser_score(std::optional<std::string> value) { user_score_ = std::move(value); }
    // A new default city on every read while none was stored.
    std::shared_ptr<CityModel> cityModel() const;
    void setCityModel(std::shared_ptr<CityModel> city) { cityModel_ = std::move(city); }
    const std::optional<std::string>& provinceId() const { return provinceId_; }
    void setProvinceId(std::optional<std::string> value) { provinceId_ = std::move(value); }
    const std::optional<kit::Location>& location() const { return location_; }
    const std::shared_ptr<AddressModel>& addressModel() const { return addressModel_; }
    void setAddressModel(std::shared_ptr<AddressModel> address) { addressModel_ = std::move(address); }
    bool isRefresh() const { return isRefresh_; }
    void setIsRefresh(bool value) { isRefresh_ = value; }
    bool hasNewOrder() const { return hasNewOrder_; }
    void setHasNewOrder(bool value) { hasNewOrder_ = value; }
    bool newNews() const { return newNews_; }
    void setNewNews(bool value) { newNews_ = value; }
    // Shop id to 1 (take the shop's activity offer) or 2 (decline); memory only.
    std::map<std::string, int>& isActSelectDic() { return isActSelectDic_; }
    void setIsActSelectDic(std::map<std::string, int> value) { isActSelectDic_ = std::move(value); }
    const std::optional<std::string>& urlString() const { return urlString_; }
    void setUrlString(std::optional<std::string> value) { urlString_ = std::move(value); }
    std::string city() const { return city_.value_or("北京市"); }
    void setCity(std::string value) { city_ = std::move(value); }
    std::string province() const { return province_.value_or("北京"); }
    void setProvince(std::string value) { province_ = std::move(value); }
    const std::optional<std::string>& distrct() const { return distrct_; }
    void setDistrct(std::string value) { distrct_ = std::move(value); }
    const std::optional<std::string>& lastShopId() const { return lastShopId_; }
    void setLastShopId(std::string value) { lastShopId_ = std::move(value); }

    // Forgets everything and reads "UserInfo" again, as a new run would (tests).
    void restore();

    User();  // use shareInstance(); public only for std::make_shared

    // What a login answer (and "UserInfo", which keeps it) holds for the session, each value as text.
    static const RecordFields<User> kFields;

private:
    void copyFromDictionary(const AnswerValue& answer);

    std::optional<std::string> shareType_, token_, user_avatar_, user_id_, user_regtime_, user_score_;
    std::shared_ptr<CityModel> cityModel_;
    std::optional<std::string> provinceId_;
    std::optional<kit::Location> location_;
    std::shared_ptr<AddressModel> addressModel_;
    bool isRefresh_ = false, hasNewOrder_ = false, newNews_ = false;
    std::map<std::string, int> isActSelectDic_;
    std::optional<std::string> urlString_, city_, province_, distrct_, lastShopId_;
};

}  // namespace qb
