#include "client/cart/OrderSucessController.h"

#include "client/core/ToHomePage.h"


namespace qb {

void OrderSucessController::setShareDic(const nlohmann::json& shareDic) {
    if (shareDic.is_object()) shareDic_ = shareDic;
}

void OrderSucessController::toHome() {
    toHomePage(*this);
}

}  // namespace qb
