#include "client/cart/PhoneAndNameCell.h"

#include "client/cart/OrderFormLook.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/Color16ToRgb.h"
#include "kit/base/UserDefaults.h"
#include "kit/base/Utf16.h"

namespace qb {

namespace {

constexpr double kNameLineHeight = 40;

}  // namespace

std::shared_ptr<PhoneAndNameCell> PhoneAndNameCell::make() {
    auto cell = std::make_shared<PhoneAndNameCell>();
    cell->nameField_->setDelegate(cell->weakAs<PhoneAndNameCell>());
    cell->phoneField_->setDelegate(cell->weakAs<PhoneAndNameCell>());
    return cell;
}

PhoneAndNameCell::PhoneAndNameCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    nameField_ = addLine("姓名:", 0);
    nameField_->setPlaceholder(kNamePlaceholder);
    phoneField_ = addLine("电话:", kNameLineHeight);
    phoneField_->setKeyboardType(kit::KeyboardType::NumberPad);
    phoneField_->setText(kit::UserDefaults::standard().stringForKey(kUserPhoneKey));
}

std::shared_ptr<kit::TextField> PhoneAndNameCell::addLine(const std::string& caption, double y) {
    contentView()->addSubview(OrderFormLook::label(caption, {20, y, 60, kNameLineHeight}, "9A9A9A", 14));
    auto field = std::make_shared<kit::TextField>(kit::Rect{70, y, 200, kNameLineHeight});
    field->setFont(kit::Font::systemFont(14));
    field->setTextColor(colorWithHexString("9A9A9A"));
    field->setReturnKeyType(kit::ReturnKeyType::Done);
    // The field is the cell's own subview: it never outlives it.
    field->addTarget(kit::ControlEvent::EditingChanged, [this](kit::Control&) { reportConsignee(); });
    contentView()->addSubview(field);
    return field;
}

void PhoneAndNameCell::setConsigneeChanged(
    std::function<void(const std::string& name, const std::string& phone)> block) {
    consigneeChanged_ = std::move(block);
    reportConsignee();
}

void PhoneAndNameCell::reportConsignee() const {
    if (consigneeChanged_) consigneeChanged_(nameField_->text(), phoneField_->text());
}

// Any change, typed or pasted, that would make the phone longer than a mobile number is refused.
std::optional<bool> PhoneAndNameCell::textFieldShouldChangeCharactersInRange(kit::TextField& field,
                                                                             kit::TextRange range,
                                                                             const std::string& replacement) {
    if (&field != phoneField_.get()) return true;
    return kit::Utf16::length(kit::replacingRange(field.text(), range, replacement)) <= kPhoneLength;
}

std::optional<bool> PhoneAndNameCell::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

}  // namespace qb
