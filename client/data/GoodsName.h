#pragma once

#include <string>

namespace qb {

// A goods line's name as the cart and order rows show it: "name(pungency)weight/unit", without
// spaces; the pungency only when there is one, the weight only together with its unit.
std::string goodsNameText(const std::string& name, const std::string& pungent, const std::string& weight,
                          const std::string& unit);

}  // namespace qb
