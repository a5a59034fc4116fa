/*
 * A sheet pinned to the screen's bottom edge: a bar with cancel and confirm buttons above one
 * picker wheel whose rows are read from data_. initWithDataArray fills data_ and reloads the
 * wheel. Confirming passes the selected title to the delegate, held weakly, and both buttons only
 * hide the sheet.
 */
#include "client/ui/QBPickerView.h"

#include "kit/ui/Screen.h"

namespace qb {

QBPickerView::QBPickerView()
    : pickerView_(std::make_shared<kit::PickerView>()),
      cancel_(barButton("取消")),
      confirm_(barButton("确定")) {
    kit::Rect screen = kit::Screen::main().bounds();
    // The sheet sits kHeight above the screen bottom at full width: on a 667-point-high screen,
    // its top is at y 411.
    setFrame({0, screen.height() - kHeight, screen.width(), kHeight});
    setBackgroundColor(kit::Color::rgb255(250, 250, 250));
    pickerView_->setFrame({0, kBarHeight, screen.width(), kHeight - kBarHeight});
    // The wheel reads data_ live through these closures, so any change to data_ needs a reload of
    // the wheel to show.
    pickerView_->numberOfRowsInComponent = [this](int) { return int(data_.size()); };
    pickerView_->titleForRow = [this](int row, int) { return data_.at(row); };
    addSubview(pickerView_);
    // The buttons are the sheet's own and never outlive it.
    cancel_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { p_cancelButtonAction(); });
    addSubview(cancel_);
    confirm_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { p_doneButtonAction(); });
    addSubview(confirm_);
}

std::shared_ptr<QBPickerView> QBPickerView::initWithDataArray(std::vector<std::string> titles) {
    auto sheet = std::make_shared<QBPickerView>();
    sheet->data_ = std::move(titles);
    sheet->pickerView_->reloadAllComponents();
    return sheet;
}

std::shared_ptr<kit::Button> QBPickerView::barButton(const std::string& title) {
    auto button = std::make_shared<kit::Button>(kit::ButtonType::System);
    button->setTitle(title);
    return button;
}

void QBPickerView::layoutSubviews() {
    // Both buttons are 60 points wide at the bar's two ends and are placed from the current
    // bounds, so confirm follows width changes.
    cancel_->setFrame({0, 0, 60, kBarHeight});
    confirm_->setFrame({bounds().width() - 60, 0, 60, kBarHeight});
}

void QBPickerView::p_cancelButtonAction() {
    setHidden(true);
}

void QBPickerView::p_doneButtonAction() {
    auto delegate = delegate_.lock();
    int row = pickerView_->selectedRowInComponent(0);
    // The delegate is told only if it still exists, there are titles and a row is selected; the
    // sheet hides in every case.
    if (delegate && !data_.empty() && row != kit::PickerView::kNoRow)
        delegate->pickerViewConfirmClickedTitle(*this, data_[row]);
    setHidden(true);
}

}  // namespace qb
