// Server operations of the session.
#include <nlohmann/json.hpp>

#include "client/cart/CouponModel.h"
#include "client/core/NetWork.h"
#include "client/core/ServerPaths.h"
#include "client/core/ServerValue.h"
#include "client/core/User.h"
#include "client/location/AddressModel.h"
#include "client/location/QBLocationServie.h"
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
    NetWork::POST(
        api::kCouponList, nlohmann::json{{"status", "1"}},
        [block](kit::RequestId, const nlohmann::json& list) {
            std::vector<std::shared_ptr<CouponModel>> coupons;
            if (list.is_array())
                for (const auto& entry : list) coupons.push_back(CouponModel::initWithDictionary(entry));
            if (block) block(std::move(coupons));
        },
        nullptr);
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
