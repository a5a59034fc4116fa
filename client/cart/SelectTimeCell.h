#pragma once

#include <memory>
#include <string>

#include "client/cart/SelectTimeDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A row of the delivery-slot table: two slot buttons side by side, the right one hidden when the
// row has a single slot. The chosen slot shows the framed picture.
class SelectTimeCell : public kit::TableViewCell {
public:
    static constexpr const char* kChosenBackground = "button边框";
    static constexpr double kHeight = 60;

    explicit SelectTimeCell(std::string reuseIdentifier);

    // The left slot, and the right one when `right` is a non-empty text.
    void loadDataFont(const std::string& left, const std::string& right);
    // Marks the button whose title is `slot` (the left one first) when `chosen`, else neither.
    void sethilight(bool chosen, const std::string& slot);
    void setDelegate(std::weak_ptr<SelectTimeDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::Button>& leftButton() const { return leftButton_; }
    const std::shared_ptr<kit::Button>& rightButton() const { return rightButton_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<kit::Button> makeSlotButton();
    void buttonEvent(const kit::Button& button);
    static void setLook(kit::Button& button, bool chosen);

    std::shared_ptr<kit::Button> leftButton_, rightButton_;
    std::weak_ptr<SelectTimeDelegate> delegate_;
};

}  // namespace qb
