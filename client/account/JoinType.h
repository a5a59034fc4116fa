#pragma once

namespace qb {

// The kind of an application to join the chain; a page may carry a value outside the three.
enum class JoinType : unsigned {
    WangDian = 0,       // a shop, "join/shop"
    JingXiaoShang = 1,  // a dealer, "join/dealer"
    DaiShouDian = 2,    // a sale point, "join/sale"
};

}  // namespace qb
