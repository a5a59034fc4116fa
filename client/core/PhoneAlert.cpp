#include "client/core/PhoneAlert.h"

#include "client/core/Tools.h"

namespace qb {

PhoneAlert::PhoneAlert(const std::string& title) : kit::Alert(title, {}, "取消", {"呼叫"}) {}

std::shared_ptr<PhoneAlert> PhoneAlert::initWithTitle(const std::string& title) {
    auto alert = kit::View::make<PhoneAlert>(title);
    alert->setDelegate(std::static_pointer_cast<kit::AlertDelegate>(alert));
    alert->show();
    return alert;
}

void PhoneAlert::alertViewClickedButtonAtIndex(kit::Alert& alert, int index) {
    if (index == kCallButtonIndex) Tools::callPhoneWithNum(alert.title());
}

}  // namespace qb
