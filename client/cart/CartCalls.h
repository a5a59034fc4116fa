#pragma once

#include <memory>

#include "client/cart/OrderConfirmation.h"
#include "client/cart/Product.h"
#include "client/cart/ShopCarModel.h"
#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"

// The calls of the cart's area (ServerCalls.h has the table's shape).
namespace qb::calls {

// The cart of a shop; a null answer is an empty cart.
QB_CALL(kCartInfo, Call<CartOfShop, NullableAnswer<std::shared_ptr<ShopCarModel>>>{{.path = api::kCartInfo}});
// An order is sent once per tap: the transport never sends it again.
QB_CALL(kOrderAdd, Call<OrderRequest, NullableAnswer<std::shared_ptr<PlacedOrder>>>{
                       {.path = api::kOrderAdd, .reloadsCart = true, .resendable = false}});
QB_CALL(kOrderConfirm,
        Call<ConfirmationRequest, ObjectAnswer<OrderConfirmation>>{{.path = api::kOrderConfirm}});
QB_CALL(kOrderRepay, Call<OrderNoRequest, ObjectAnswer<Product>>{{.path = api::kOrderRepay}});

}  // namespace qb::calls
