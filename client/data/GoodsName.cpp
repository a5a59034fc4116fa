/*
 * Builds the displayed goods name; for example "Rice", "", "5", "kg" gives "Rice5/kg".
 */
#include "client/data/GoodsName.h"

namespace qb {

std::string goodsNameText(const std::string& name, const std::string& pungent, const std::string& weight,
                          const std::string& unit) {
    std::string text = name;
    if (!pungent.empty()) text += "(" + pungent + ")";
    if (!weight.empty() && !unit.empty()) text += weight + "/" + unit;
    return text;
}

}  // namespace qb
