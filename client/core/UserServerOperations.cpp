// Server operations of the session.
#include <nlohmann/json.hpp>

#include "client/core/AddressModel.h"
#include "client/core/CouponModel.h"
#include "client/core/NetWork.h"
#include "client/core/QBLocationServie.h"
#include "client/core/ServerPaths.h"
#include "client/core/ServerValue.h"
#include "client/core/User.h"
#include "kit/base/Format.h"

namespace qb {

namespace {

// Fills in the position of an address that has none yet, when the geocoder can place it.
void placeAddress(const std::shared_ptr<AddressModel>& address) {
    if (ServerValue::decimal(AddressModel::textOf(address->lat)) >= 1) return;
    QBLocationServie::sharedLocationService().locationCoordinateWithCity(
        AddressModel::textOf(address->cityname), AddressModel::textOf(address->district),
        [address](const std::string&, kit::Coordinate coordinate) {
            address->lat = kit::format("%lf", coordinate.latitude);
            address->lng = kit::format("%lf", coordinate.longitude);
        },
        [] {});
}

}  // namespace

void User::getCouponListWithBlock(CouponListBlock block) {
    using Coupons = std::vector<std::shared_ptr<CouponModel>>;
    // Anything but a list is no coupon.
    NetWork::call<Coupons>(calls::kCouponList, nlohmann::json{{"status", "1"}},
                           [block](const CallResult<Coupons>& result) {
                               if (auto coupons = result.answer(); coupons && block) block(*coupons);
                           });
}

void User::getDefaultWith(DefaultAddressBlock block) {
    if (!isLogin()) return;
    NetWork::POST(
        api::kAddressDefault, std::nullopt,
        [block](kit::RequestId, const nlohmann::json& answer) {
            if (!answer.is_object()) {
                if (block) block(nullptr);
                return;
            }
            auto address = AddressModel::initWithDictionary(answer);
            shareInstance().setAddressModel(address);
            if (block) block(address);
            placeAddress(address);
        },
        nullptr);
}

}  // namespace qb
