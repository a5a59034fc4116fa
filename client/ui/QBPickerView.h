#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/ui/QBPickerViewDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/PickerView.h"

namespace qb {

// The bottom sheet with one wheel of titles: "取消" hides it, "确定" tells the delegate the
// selected title and hides it. It is only ever hidden; the page unhides it to show it again.
class QBPickerView : public kit::View {
public:
    static constexpr double kHeight = 256;
    static constexpr double kBarHeight = 40;

    QBPickerView();
    static std::shared_ptr<QBPickerView> initWithDataArray(std::vector<std::string> titles);

    const std::vector<std::string>& data() const { return data_; }
    void setDelegate(std::weak_ptr<QBPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    kit::PickerView& pickerView() const { return *pickerView_; }
    kit::Button& cancel() const { return *cancel_; }
    kit::Button& confirm() const { return *confirm_; }

    void layoutSubviews() override;

private:
    void p_cancelButtonAction();
    void p_doneButtonAction();
    static std::shared_ptr<kit::Button> barButton(const std::string& title);

    std::vector<std::string> data_;
    std::weak_ptr<QBPickerViewDelegate> delegate_;
    std::shared_ptr<kit::PickerView> pickerView_;
    std::shared_ptr<kit::Button> cancel_;
    std::shared_ptr<kit::Button> confirm_;
};

}  // namespace qb
