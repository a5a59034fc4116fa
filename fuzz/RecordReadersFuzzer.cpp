// Feeds an arbitrary JSON document to every record reader of the app, as a record, as a list of
// records and as the city list's "data", and reads every value as money and as a count, with the
// sums and products the cart, the order confirmation and the order detail make of them: whatever
// the server sends, reading must not crash and a total is either exact or unreadable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/account/MessageModel.h"
#include "client/cart/OrderAmounts.h"
#include "client/cart/OrderConfirmation.h"
#include "client/cart/Product.h"
#include "client/cart/ShopCarAccount.h"
#include "client/cart/ShopCarModel.h"
#include "client/catalog/CartCount.h"
#include "client/catalog/CategoryModel.h"
#include "client/catalog/ClassModel.h"
#include "client/catalog/Goods.h"
#include "client/catalog/MyShopModel.h"
#include "client/catalog/SeriesModel.h"
#include "client/catalog/ShopInfoModel.h"
#include "client/catalog/ShopListCell.h"
#include "client/catalog/ShopModel.h"
#include "client/catalog/ShopPromotion.h"
#include "client/data/AddressModel.h"
#include "client/data/AnswerValue.h"
#include "client/data/BannerModel.h"
#include "client/data/CityModel.h"
#include "client/data/CouponModel.h"
#include "client/data/GatewayAnswer.h"
#include "client/data/Money.h"
#include "client/data/OrderListModel.h"
#include "client/data/ServerValue.h"
#include "client/location/AddressCityListModel.h"
#include "client/location/AddressCityModel.h"
#include "client/location/AreaHandler.h"
#include "client/location/AreaListModel.h"
#include "client/location/CityHandler.h"
#include "client/location/CityListModel.h"
#include "client/location/CityManager.h"
#include "client/orders/OrderDetailTableFooterView.h"
#include "client/orders/OrderManager.h"
#include "client/orders/OrderStatusModel.h"
#include "kit/base/AppHome.h"

namespace {

void readValue(const nlohmann::json& value) {
    (void)qb::ServerValue::integer(value);
    (void)qb::ServerValue::checkedInteger(value);
    (void)qb::ServerValue::decimal(value);
    (void)qb::ServerValue::text(value);
    auto cents = qb::Money::cents(value);
    // What the reader holds, it writes back as it read it.
    if (cents.value() && qb::Money::cents(qb::Money::yuan(*cents.value())) != cents) std::abort();
}

void readCart(const qb::AnswerValue& value) {
    auto cart = qb::ShopCarModel::initWithDictionary(value);
    (void)qb::ShopCarAccount::totalsOf(*cart);
    for (const auto* lines : {&cart->hasGifArray, &cart->notGiftArray})
        for (const auto& line : *lines) (void)cart->countOfGoods(line->goods_id);
    cart->declineActivity();
    (void)qb::ShopCarAccount::totalsOf(*cart);
}

void readOrderAmounts(const nlohmann::json& value) {
    auto coupon = qb::CouponModel::initWithDictionary(value);
    auto confirmation = qb::readAnswer<qb::OrderConfirmation>(value);
    for (bool pickUp : {false, true})
        for (const auto& chosen : {coupon, std::shared_ptr<qb::CouponModel>()}) {
            auto amounts = qb::OrderAmounts::of(confirmation, pickUp, chosen);
            if (amounts.payable() < 0) std::abort();
            (void)amounts.allDiscounts();
        }
}

void readOrder(const qb::AnswerValue& value) {
    auto order = qb::OrderListModel::initWithDictionary(value);
    (void)qb::OrderDetailTableFooterView::countsOf(*order);
    for (const auto& line : order->goods_list) (void)line->isGift();
    (void)qb::OrderStatusModel::initWithDictionary(value);
}

// The records read from the answer's parsed bytes, as the gateway hands them over.
void readAsAnswer(const qb::AnswerValue& value) {
    (void)qb::CityModel::initWithDictionary(value);
    (void)qb::CityListModel::initWithDictionary(value);
    (void)qb::AddressCityModel::initWithDictionary(value);
    (void)qb::AddressCityListModel::initWithDictionary(value);
    (void)qb::AreaListModel::initWithDictionary(value);
    (void)qb::AddressModel::initWithDictionary(value);
    (void)qb::MessageModel::initWithNSDictionary(value);
}

void readAsRecord(const nlohmann::json& value) {
    readOrderAmounts(value);
    readValue(value);
    if (value.is_object())
        for (const auto& member : value) readValue(member);
}

// The shop and goods records and the adverts, read from the gateway's view of the bytes, each as a
// record and as a list of records, with the values their pages work out of them.
void readCatalogRecords(const qb::AnswerValue& value) {
    (void)qb::readAnswer<std::vector<std::shared_ptr<qb::ShopModel>>>(value);
    (void)qb::readAnswer<std::vector<std::shared_ptr<qb::ShopInfoModel>>>(value);
    (void)qb::readAnswer<std::vector<std::shared_ptr<qb::MyShopModel>>>(value);
    (void)qb::readAnswer<std::vector<std::shared_ptr<qb::SeriesModel>>>(value);
    (void)qb::readAnswer<std::vector<std::shared_ptr<qb::ClassModel>>>(value);
    (void)qb::ShopListCell::distanceText(qb::ShopModel::initWithDictionary(value)->distance);
    for (const auto& goods : qb::readAnswer<std::vector<std::shared_ptr<qb::Goods>>>(value))
        (void)(goods->cartPrice + float(goods->goods_price.value > goods->goods_original_price.value));
    for (const auto& category : qb::readAnswer<std::vector<std::shared_ptr<qb::CategoryModel>>>(value))
        (void)category->joinedCatIds();
    for (const auto& advert : qb::readAnswer<std::vector<std::shared_ptr<qb::BannerModel>>>(value))
        (void)advert->activityId();
    (void)qb::readAnswer<qb::CartCount>(value);
    (void)qb::readAnswer<qb::ShopPromotion>(value);
}

// The records read where an answer arrives, through the gateway's reader of the bytes.
void readAnswerRecords(const qb::AnswerValue& value) {
    readAsAnswer(value);
    readCatalogRecords(value);
    (void)qb::Product::initWithDictionary(value);
    readCart(value);
    readOrder(value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The address reader asks the session, which reads the user defaults: keep them away from ~.
    kit::AppHome::setRoot(std::filesystem::temp_directory_path() / "quimbrel-fuzz-home");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto answer = qb::AnswerDocument::parse(bytes, qb::GatewayAnswer::kMaxDepth);
    auto root = answer.root();
    readAnswerRecords(root);
    for (const auto& element : root.elements()) readAnswerRecords(element);
    for (const auto& [key, member] : root.members()) readAnswerRecords(member);
    qb::OrderManager orders;
    orders.modelWithObject(qb::readAnswer<qb::OrderManager::Orders>(root), [] {});
    auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded()) return 0;
    readAsRecord(document);
    if (document.is_structured())
        for (const auto& member : document) readAsRecord(member);
    (void)qb::AreaHandler::initWithNSArray(root);
    (void)qb::CityHandler::initWithNSDictionary(root);
    (void)qb::CityManager::resolvingCityData(root);
    return 0;
}
