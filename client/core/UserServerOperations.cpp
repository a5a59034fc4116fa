// Server operations of the session.
#include <nlohmann/json.hpp>

#include "client/core/AddressModel.h"
#include "client/core/AnswerShapes.h"
#include "client/core/CouponModel.h"
#include "client/core/NetWork.h"
#include "client/core/QBLocationServie.h"
#include "client/core/ServerPaths.h"
#include "client/core/User.h"

namespace qb {

namespace {

// Fills in the position of an address that has none yet, when the geocoder can place it.
void placeAddress(const std::shared_ptr<AddressModel>& address) {
    if (address->hasCoordinate()) return;
    QBLocationServie::sharedLocationService().locationCoordinateWithCity(
        address->cityname, address->district,
        [address](const std::string&, kit::Coordinate coordinate) { address->setCoordinate(coordinate); },
        [] {});
}

}  // namespace

void User::getCouponListWithBlock(CouponListBlock block) {
    using Coupons = std::vector<std::shared_ptr<CouponModel>>;
    // Anything but a list is no coupon.
    NetWork::call<Coupons>(calls::kCouponList, nlohmann::json{{"status", "1"}},
                           [block = std::move(block)](const CallResult<Coupons>& result) {
                               if (auto coupons = result.answer(); coupons && block) block(*coupons);
                           });
}

void User::getDefaultWith(DefaultAddressBlock block) {
    if (!isLogin()) return;
    using DefaultAddress = ObjectAnswer<AddressModel>;
    NetWork::call<DefaultAddress>(calls::kAddressDefault, std::nullopt,
                                  [block = std::move(block)](const CallResult<DefaultAddress>& result) {
                                      auto answer = result.answer();
                                      if (!answer) return;
                                      if (!answer->record) {
                                          if (block) block(nullptr);
                                          return;
                                      }
                                      const auto& address = answer->record;
                                      shareInstance().setAddressModel(address);
                                      if (block) block(address);
                                      placeAddress(address);
                                  });
}

}  // namespace qb
