#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"

namespace qb {

// The pick-up consignee of an order without a delivery address: name and phone, the phone filled
// with the login number and never longer than 11 characters.
class PhoneAndNameCell : public kit::TableViewCell, public kit::TextFieldDelegate {
public:
    static constexpr const char* kNamePlaceholder = "请输入您的姓名";
    static constexpr std::size_t kPhoneLength = 11;
    static constexpr double kHeight = 80;

    static std::shared_ptr<PhoneAndNameCell> make();
    PhoneAndNameCell();

    std::optional<bool> textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                               const std::string& replacement) override;
    std::optional<bool> textFieldShouldReturn(kit::TextField& field) override;
    // Told the name and the phone now, and again after each change the customer makes.
    void setConsigneeChanged(std::function<void(const std::string& name, const std::string& phone)> block);

    const std::shared_ptr<kit::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<kit::TextField>& phoneField() const { return phoneField_; }

private:
    std::shared_ptr<kit::TextField> addLine(const std::string& caption, double y);

    void reportConsignee() const;

    std::shared_ptr<kit::TextField> nameField_, phoneField_;
    std::function<void(const std::string&, const std::string&)> consigneeChanged_;
};

}  // namespace qb
