#pragma once

#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The cart's first row while no consignee is chosen: a white bar with a red prompt and an arrow;
// the page opens the address chooser on a tap.
class NotHaveAddressCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 64;

    NotHaveAddressCell();

    void settitle(const std::string& title);
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
};

}  // namespace qb
