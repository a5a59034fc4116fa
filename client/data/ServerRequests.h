#pragma once

#include <optional>
#include <string>

#include "client/data/RequestFields.h"

// The requests of the call table: the form each call sends, one plain struct per shape, each key
// named once (members are named as the server's keys). An optional member is left out of the form
// when empty.
namespace qb {

// A request whose one field is `Member`, named as its key: the shapes of one id.
#define QB_ONE_FIELD_REQUEST(Request, member)              \
    struct Request {                                       \
        std::string member{};                              \
        static const RequestFields<Request> kFields;       \
    };                                                     \
    inline const RequestFields<Request> Request::kFields { \
        QB_REQUEST_FIELD(Request, member)                  \
    }

QB_ONE_FIELD_REQUEST(ShopRequest, shop_id);
QB_ONE_FIELD_REQUEST(OrderNoRequest, order_no);
QB_ONE_FIELD_REQUEST(AddressIdRequest, address_id);
QB_ONE_FIELD_REQUEST(CityIdRequest, city_id);
QB_ONE_FIELD_REQUEST(CityCodeRequest, city_code);
QB_ONE_FIELD_REQUEST(CouponsRequest, status);
QB_ONE_FIELD_REQUEST(CouponCodeRequest, ticket_code);
QB_ONE_FIELD_REQUEST(CategoriesRequest, cate_one);
QB_ONE_FIELD_REQUEST(AddressListRequest, num);

#undef QB_ONE_FIELD_REQUEST

// The cart of a shop; the cart of no shop in particular when none is given.
struct CartOfShop {
    std::optional<std::string> shop_id{};
    static const RequestFields<CartOfShop> kFields;
};
inline const RequestFields<CartOfShop> CartOfShop::kFields{QB_REQUEST_FIELD(CartOfShop, shop_id)};

// A good in a shop's cart (added, or counted); the whole cart's count without a good.
struct CartItem {
    std::string shop_id{};
    std::optional<std::string> goods_id{};
    static const RequestFields<CartItem> kFields;
};
inline const RequestFields<CartItem> CartItem::kFields{QB_REQUEST_FIELD(CartItem, shop_id),
                                                       QB_REQUEST_FIELD(CartItem, goods_id)};

// One cart line's new count.
struct CartLineCount {
    std::string cart_id{}, count{};
    static const RequestFields<CartLineCount> kFields;
};
inline const RequestFields<CartLineCount> CartLineCount::kFields{QB_REQUEST_FIELD(CartLineCount, cart_id),
                                                                 QB_REQUEST_FIELD(CartLineCount, count)};

// What leaves a cart: one line, or a shop's whole cart.
struct CartDeletion {
    std::optional<std::string> cart_id{}, shop_id{};
    static const RequestFields<CartDeletion> kFields;
};
inline const RequestFields<CartDeletion> CartDeletion::kFields{QB_REQUEST_FIELD(CartDeletion, cart_id),
                                                               QB_REQUEST_FIELD(CartDeletion, shop_id)};

// The customer's city, for what the chain shows there.
struct CityRequest {
    std::string province_id{}, city_id{};
    static const RequestFields<CityRequest> kFields;
};
inline const RequestFields<CityRequest> CityRequest::kFields{QB_REQUEST_FIELD(CityRequest, province_id),
                                                             QB_REQUEST_FIELD(CityRequest, city_id)};

// A position, as the page formats its coordinate.
struct PositionRequest {
    std::string lng{}, lat{};
    static const RequestFields<PositionRequest> kFields;
};
inline const RequestFields<PositionRequest> PositionRequest::kFields{QB_REQUEST_FIELD(PositionRequest, lng),
                                                                     QB_REQUEST_FIELD(PositionRequest, lat)};

// The nearest `num` shops of a position.
struct NearShopsRequest {
    std::string lng{}, lat{}, num{};
    static const RequestFields<NearShopsRequest> kFields;
};
inline const RequestFields<NearShopsRequest> NearShopsRequest::kFields{
    QB_REQUEST_FIELD(NearShopsRequest, lng), QB_REQUEST_FIELD(NearShopsRequest, lat),
    QB_REQUEST_FIELD(NearShopsRequest, num)};

// The shops of a category near a position.
struct CategoryShopsRequest {
    std::string lng{}, lat{}, son_cat_id{};
    static const RequestFields<CategoryShopsRequest> kFields;
};
inline const RequestFields<CategoryShopsRequest> CategoryShopsRequest::kFields{
    QB_REQUEST_FIELD(CategoryShopsRequest, lng), QB_REQUEST_FIELD(CategoryShopsRequest, lat),
    QB_REQUEST_FIELD(CategoryShopsRequest, son_cat_id)};

// Goods by name near a position.
struct GoodsSearchRequest {
    std::string lng{}, lat{}, goodsname{};
    static const RequestFields<GoodsSearchRequest> kFields;
};
inline const RequestFields<GoodsSearchRequest> GoodsSearchRequest::kFields{
    QB_REQUEST_FIELD(GoodsSearchRequest, lng), QB_REQUEST_FIELD(GoodsSearchRequest, lat),
    QB_REQUEST_FIELD(GoodsSearchRequest, goodsname)};

// The shops of an area of a city.
struct AreaShopsRequest {
    std::string city_id{}, area_id{};
    static const RequestFields<AreaShopsRequest> kFields;
};
inline const RequestFields<AreaShopsRequest> AreaShopsRequest::kFields{
    QB_REQUEST_FIELD(AreaShopsRequest, city_id), QB_REQUEST_FIELD(AreaShopsRequest, area_id)};

// A shop's goods of a category and sub-category ("0" for all).
struct ShopGoodsRequest {
    std::string shop_id{}, cat_id{}, son_cat_id{};
    static const RequestFields<ShopGoodsRequest> kFields;
};
inline const RequestFields<ShopGoodsRequest> ShopGoodsRequest::kFields{
    QB_REQUEST_FIELD(ShopGoodsRequest, shop_id), QB_REQUEST_FIELD(ShopGoodsRequest, cat_id),
    QB_REQUEST_FIELD(ShopGoodsRequest, son_cat_id)};

// An address of the address book as the edit page sends it: a new one has no id yet. The coordinate
// goes as the page has it: the number of a pick on the map, or the text the address came with.
struct AddressForm {
    std::string name{}, mobile{}, city_id{}, district{}, address{};
    std::optional<std::string> address_id{};
    nlohmann::json lng = 0.0, lat = 0.0;
    static const RequestFields<AddressForm> kFields;
};
inline const RequestFields<AddressForm> AddressForm::kFields{
    QB_REQUEST_FIELD(AddressForm, name),    QB_REQUEST_FIELD(AddressForm, mobile),
    QB_REQUEST_FIELD(AddressForm, city_id), QB_REQUEST_FIELD(AddressForm, district),
    QB_REQUEST_FIELD(AddressForm, address), QB_REQUEST_FIELD(AddressForm, address_id),
    QB_REQUEST_FIELD(AddressForm, lng),     QB_REQUEST_FIELD(AddressForm, lat)};

// The login with a text message's code, and the device it comes from.
struct LoginRequest {
    std::string mobile{}, code{}, eqt_name{}, phone_sn{};
    static const RequestFields<LoginRequest> kFields;
};
inline const RequestFields<LoginRequest> LoginRequest::kFields{
    QB_REQUEST_FIELD(LoginRequest, mobile), QB_REQUEST_FIELD(LoginRequest, code),
    QB_REQUEST_FIELD(LoginRequest, eqt_name), QB_REQUEST_FIELD(LoginRequest, phone_sn)};

// A text message's code sent to a phone number, for the purpose `type_id` names.
struct AuthCodeRequest {
    std::string mobile{}, type_id{};
    static const RequestFields<AuthCodeRequest> kFields;
};
inline const RequestFields<AuthCodeRequest> AuthCodeRequest::kFields{
    QB_REQUEST_FIELD(AuthCodeRequest, mobile), QB_REQUEST_FIELD(AuthCodeRequest, type_id)};

// The messages of a kind for the customer's city.
struct MessageListRequest {
    std::string type_id{}, province_id{}, city_id{};
    static const RequestFields<MessageListRequest> kFields;
};
inline const RequestFields<MessageListRequest> MessageListRequest::kFields{
    QB_REQUEST_FIELD(MessageListRequest, type_id), QB_REQUEST_FIELD(MessageListRequest, province_id),
    QB_REQUEST_FIELD(MessageListRequest, city_id)};

// A page of the order list: the first, or the one after the order `order_id`.
struct OrderPageRequest {
    std::optional<std::string> order_id{};
    std::string goods_visible{}, page_num{};
    static const RequestFields<OrderPageRequest> kFields;
};
inline const RequestFields<OrderPageRequest> OrderPageRequest::kFields{
    QB_REQUEST_FIELD(OrderPageRequest, order_id), QB_REQUEST_FIELD(OrderPageRequest, goods_visible),
    QB_REQUEST_FIELD(OrderPageRequest, page_num)};

// An order's rating: the score, and the tags picked, if any.
struct ScoreRequest {
    std::string order_no{}, score{}, content{};
    std::optional<std::string> tag{};
    static const RequestFields<ScoreRequest> kFields;
};
inline const RequestFields<ScoreRequest> ScoreRequest::kFields{
    QB_REQUEST_FIELD(ScoreRequest, order_no), QB_REQUEST_FIELD(ScoreRequest, score),
    QB_REQUEST_FIELD(ScoreRequest, content), QB_REQUEST_FIELD(ScoreRequest, tag)};

// The lines of a cart to confirm as an order, to an address (or picked up: `deliver_type`).
struct ConfirmationRequest {
    std::string address_id{}, shop_id{}, cart_ids{};
    std::optional<std::string> act_ticket{}, deliver_type{};
    static const RequestFields<ConfirmationRequest> kFields;
};
inline const RequestFields<ConfirmationRequest> ConfirmationRequest::kFields{
    QB_REQUEST_FIELD(ConfirmationRequest, address_id), QB_REQUEST_FIELD(ConfirmationRequest, shop_id),
    QB_REQUEST_FIELD(ConfirmationRequest, cart_ids), QB_REQUEST_FIELD(ConfirmationRequest, act_ticket),
    QB_REQUEST_FIELD(ConfirmationRequest, deliver_type)};

// An order as the order form places it.
struct OrderRequest {
    std::string book_time{}, address_id{}, shop_id{}, cart_ids{}, deliver_type{}, pay_type{};
    std::optional<std::string> act_ticket{}, message{}, ticket_id{}, user_name{}, telphone{};
    static const RequestFields<OrderRequest> kFields;
};
inline const RequestFields<OrderRequest> OrderRequest::kFields{
    QB_REQUEST_FIELD(OrderRequest, book_time),    QB_REQUEST_FIELD(OrderRequest, address_id),
    QB_REQUEST_FIELD(OrderRequest, shop_id),      QB_REQUEST_FIELD(OrderRequest, cart_ids),
    QB_REQUEST_FIELD(OrderRequest, deliver_type), QB_REQUEST_FIELD(OrderRequest, pay_type),
    QB_REQUEST_FIELD(OrderRequest, act_ticket),   QB_REQUEST_FIELD(OrderRequest, message),
    QB_REQUEST_FIELD(OrderRequest, ticket_id),    QB_REQUEST_FIELD(OrderRequest, user_name),
    QB_REQUEST_FIELD(OrderRequest, telphone)};

}  // namespace qb
