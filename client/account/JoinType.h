#pragma once

namespace qb {

// The kind of an application to join the chain; a page may carry a value outside the three.
enum class JoinType : unsigned {
    WangDian = 0,       // a shop, api::kJoinShop
    JingXiaoShang = 1,  // a dealer, api::kJoinDealer
    DaiShouDian = 2,    // a sale point, api::kJoinSalePoint
};

}  // namespace qb
