#pragma once

#include <ostream>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/CheckedInteger.h"
#include "client/data/RecordReader.h"
#include "client/data/ValueShape.h"

namespace qb {

// The number of goods a cart answer names, read each way a page uses it: the shop's cart bar draws
// it as sent, the goods page's badge shows it as a whole number (held at the ends of the range) and
// the item's own count as a count (unreadable, so shown as 0, beyond the range).
struct CartNumber {
    std::string text;
    long long integer = 0;
    CheckedInteger count;
};

inline void readInto(CartNumber& member, const AnswerValue& value) {
    member.text = value.text();
    member.integer = value.integer();
    member.count = value.checkedInteger();
}

inline ValueShape shapeOf(TypeTag<CartNumber>) {
    return {ValueShape::Kind::Number};
}

// As sent, then as a count: `"3" (3)`.
inline void writeValue(std::ostream& out, const CartNumber& member) {
    writeValue(out, member.text);
    out << " (" << member.count << ')';
}

// What the server counts of a shop's cart, or of one item in it (api::kCartCount); an add answers
// the item's cart line alone (api::kCartAdd).
struct CartCount {
    static const RecordFields<CartCount> kFields;

    CartNumber num;
    // The total as the cart bars keep money, in single precision.
    float price = 0;
    std::string cart_id;
};

}  // namespace qb
