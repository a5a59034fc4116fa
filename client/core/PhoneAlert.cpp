/*
 * An alert with the number as its title, a cancel button, and a call button that dials the
 * captured title when tapped.
 */
#include "client/core/PhoneAlert.h"

#include "client/core/Tools.h"

namespace qb {

PhoneAlert::PhoneAlert(const std::string& title, const std::string& callTitle)
    : kit::Alert(title, {}, "取消") {
    addButton(callTitle, [title] { Tools::callPhoneWithNum(title); });
}

std::shared_ptr<PhoneAlert> PhoneAlert::initWithTitle(const std::string& title) {
    auto alert = kit::View::make<PhoneAlert>(title);
    alert->show();
    return alert;
}

}  // namespace qb
