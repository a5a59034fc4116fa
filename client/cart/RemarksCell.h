#pragma once

#include <functional>
#include <memory>
#include <string>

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
    void textViewDidChange(kit::TextView& view) override;
    // Told the remark after each change the customer makes.
    void setRemarkChanged(std::function<void(const std::string&)> block) {
        remarkChanged_ = std::move(block);
    }

    const std::shared_ptr<kit::TextView>& reMarkField() const { return reMarkField_; }

private:
    std::shared_ptr<kit::TextView> reMarkField_;
    std::function<void(const std::string&)> remarkChanged_;
};

}  // namespace qb
