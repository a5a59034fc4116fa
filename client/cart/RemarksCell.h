#pragma once

#include <memory>

#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextView.h"

namespace qb {

// The order's free remark in a rounded frame; a line break closes the keyboard and stays. The remark
// has no length limit: whatever is typed or pasted goes out with the order whole.
class RemarksCell : public kit::TableViewCell, public kit::TextViewDelegate {
public:
    static constexpr const char* kPlaceholder = "您还有什么要求或让我给你带过去的商品(如:带盒香烟，口香糖~~)";
    static constexpr double kHeight = 150;

    static std::shared_ptr<RemarksCell> make();
    RemarksCell();

    std::optional<bool> textViewShouldChangeTextInRange(kit::TextView& view, kit::TextRange range,
                                                        const std::string& replacement) override;

    const std::shared_ptr<kit::TextView>& reMarkField() const { return reMarkField_; }

private:
    std::shared_ptr<kit::TextView> reMarkField_;
};

}  // namespace qb
