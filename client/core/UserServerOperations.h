#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace qb {

class AddressModel;
class CouponModel;

// Server operations of the session (User::shareInstance()), through the usual gateway call: the
// block runs only when an answer arrives. No page calls them. They sit above the session itself,
// since the default address is placed by the location service.
using CouponListBlock = std::function<void(std::vector<std::shared_ptr<CouponModel>> coupons)>;
using DefaultAddressBlock = std::function<void(std::shared_ptr<AddressModel> address)>;

// The usable coupons in server order; an empty list for any answer but a non-empty list.
void getCouponListWithBlock(CouponListBlock block);
// Logged in only: the default delivery address becomes the session's address (null when the answer
// is not one). An address without a position is placed by the geocoder afterwards.
void getDefaultWith(DefaultAddressBlock block);

}  // namespace qb
