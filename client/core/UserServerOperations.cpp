/*
 * Server calls that feed the session: the coupon list and the default delivery address. Each goes
 * through NetWork::call and runs its block only when the call yields an answer. The default
 * address is stored on User::shareInstance() before the block sees it. An address without
 * coordinates is then geocoded through QBLocationServie, which updates that same shared object
 * later.
 */
#include "client/core/UserServerOperations.h"

#include <nlohmann/json.hpp>

#include "client/core/QBLocationServie.h"
#include "client/data/AddressModel.h"
#include "client/data/AnswerShapes.h"
#include "client/data/CouponModel.h"
#include "client/data/NetWork.h"
#include "client/data/ServerCalls.h"
#include "client/data/ServerPaths.h"
#include "client/data/User.h"

namespace qb {

namespace {

// Fills in the position of an address that has none yet, when the geocoder can place it.
void placeAddress(const std::shared_ptr<AddressModel>& address) {
    // Addresses that are already placed are left alone. The failure callback does nothing, so an
    // address that cannot be placed stays without a position.
    if (address->hasCoordinate()) return;
    QBLocationServie::sharedLocationService().locationCoordinateWithCity(
        address->cityname, address->district,
        [address](const std::string&, kit::Coordinate coordinate) { address->setCoordinate(coordinate); },
        [] {});
}

}  // namespace

void getCouponListWithBlock(CouponListBlock block) {
    // Anything but a list is no coupon.
    NetWork::call(calls::kCouponList, {.status = "1"}, [block = std::move(block)](const auto& result) {
        if (auto answer = result.answer(); answer && block)
            block(answer->answer.value_or(std::vector<std::shared_ptr<CouponModel>>{}));
    });
}

void getDefaultWith(DefaultAddressBlock block) {
    // When logged out, no call is made and the block never runs.
    if (!User::shareInstance().isLogin()) return;
    NetWork::call(calls::kAddressDefault, {},
                  [block = std::move(block)](const CallResult<ObjectAnswer<AddressModel>>& result) {
                      auto answer = result.answer();
                      if (!answer) return;
                      if (!answer->record) {
                          if (block) block(nullptr);
                          return;
                      }
                      const auto& address = answer->record;
                      User::shareInstance().setAddressModel(address);
                      if (block) block(address);
                      placeAddress(address);
                  });
}

}  // namespace qb
