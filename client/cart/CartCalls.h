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
inline constexpr Call<CartOfShop, NullableAnswer<std::shared_ptr<ShopCarModel>>> kCartInfo{
    {.path = api::kCartInfo}};
// An order is sent once per tap: the transport never sends it again.
inline constexpr Call<OrderRequest, NullableAnswer<std::shared_ptr<PlacedOrder>>> kOrderAdd{
    {.path = api::kOrderAdd, .reloadsCart = true, .resendable = false}};
inline constexpr Call<ConfirmationRequest, ObjectAnswer<OrderConfirmation>> kOrderConfirm{
    {.path = api::kOrderConfirm}};
inline constexpr Call<OrderNoRequest, ObjectAnswer<Product>> kOrderRepay{{.path = api::kOrderRepay}};

}  // namespace qb::calls
