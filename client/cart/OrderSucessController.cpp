#include "client/cart/OrderSucessController.h"


namespace qb {

void OrderSucessController::setShareDic(const nlohmann::json& shareDic) {
    if (shareDic.is_object()) shareDic_ = shareDic;
}

void OrderSucessController::toHome() {
    returnToHomeTab();
}

}  // namespace qb
