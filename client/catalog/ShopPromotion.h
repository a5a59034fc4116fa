#pragma once

#include "client/data/AnswerShapes.h"
#include "client/data/RecordReader.h"

namespace qb {

// The promotion of a city or a shop (api::kShopPromotion): an announcement and a picture, each shown
// only when the server sent a text.
struct ShopPromotion {
    static const RecordFields<ShopPromotion> kFields;

    ShownText txt;
    ShownText img;
};

}  // namespace qb
