#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/DatePicker.h"
#include "kit/ui/View.h"

namespace qb {

// The date sheet of the delivery chooser: a date wheel under a bar with "取消" and "确定", waiting
// below the screen's bottom edge and sliding up over the chooser. Dates from tomorrow to seven days
// ahead; "确定" hands the date on as "yyyy-MM-dd". Any HideDatePick sends it down.
class DatePick : public kit::View {
public:
    using DateBlockType = std::function<void(const std::string& date)>;
    static constexpr double kHeight = 200;
    static constexpr double kBarHeight = 40;
    static constexpr double kSlideSeconds = 0.3;

    // The frame is the sheet's own: screen-wide, just below the screen.
    static std::shared_ptr<DatePick> make();
    DatePick();

    // Out of sight: placed in `view` (when given) and slid up; answers the sheet. Already up: nothing.
    std::shared_ptr<DatePick> showInView(const std::shared_ptr<kit::View>& view);
    // In sight: slides down out of it.
    void hidden();
    void setDateBlock(DateBlockType block) { DateBlock_ = std::move(block); }

    bool isUp() const;
    const std::shared_ptr<kit::DatePicker>& dateDick() const { return dateDick_; }
    const std::shared_ptr<kit::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }

private:
    std::shared_ptr<kit::Button> makeBarButton(const std::string& title, kit::Rect frame);
    void confirm();
    void limitToTheComingWeek();

    std::shared_ptr<kit::DatePicker> dateDick_;
    std::shared_ptr<kit::Button> confirmButton_, cancelButton_;
    DateBlockType DateBlock_;
};

}  // namespace qb
