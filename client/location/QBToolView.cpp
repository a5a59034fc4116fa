/*
 * Builds the area sheet and connects its controls to a delegate. make creates the shared instance
 * and only then wires the buttons, because the handlers need weak_from_this, which is still empty
 * inside the constructor. showToolViewWithDataArray loads the areas, lays the views out for the
 * current screen and shows the window. Cancel, done and area taps are reported to the delegate
 * through weak handlers, and cancel and done then hide the window.
 */
#include "client/location/QBToolView.h"

#include "kit/gfx/Font.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

const kit::Color kSheetColor = kit::Color::rgb255(242, 242, 242);
constexpr double kBarButtonWidth = 80;
constexpr double kBarButtonHeight = 60;
constexpr double kScrollHeightInset = 70;

}  // namespace

std::shared_ptr<QBToolView> QBToolView::make() {
    // Passkey is private, so make is the only way to build the sheet, and connectControls always
    // runs on a sheet already owned by a shared_ptr.
    auto sheet = std::make_shared<QBToolView>(Passkey());
    sheet->connectControls();
    return sheet;
}

QBToolView::QBToolView(Passkey)
    : window_(std::make_shared<kit::Window>()),
      bgView_(std::make_shared<kit::View>()),
      cancelButton_(makeBarButton("取消")),
      doneButton_(makeBarButton("确定")),
      scrollView_(std::make_shared<kit::ScrollView>()),
      btnPickerView_(std::make_shared<QBButtonPickerView>()) {
    window_->setWindowLevel(kit::kWindowLevelAlert);
    // The translucent grey window covers the whole screen and dims what lies behind the lower-half
    // sheet.
    window_->setBackgroundColor(kit::Color::rgb255(50, 50, 50, 0.6));
    bgView_->setBackgroundColor(kSheetColor);
    scrollView_->setBackgroundColor(kSheetColor);
    btnPickerView_->highlighted = true;
    window_->addSubview(bgView_);
    bgView_->addSubview(scrollView_);
    bgView_->addSubview(cancelButton_);
    bgView_->addSubview(doneButton_);
    scrollView_->addSubview(btnPickerView_);
}

// Each handler holds the sheet for the length of the call: the delegate may drop the last owner.
void QBToolView::connectControls() {
    std::weak_ptr<QBToolView> weak = weak_from_this();
    cancelButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock()) self->cancelButtonClick();
    });
    doneButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock()) self->doneButtonClick();
    });
    btnPickerView_->qb_buttonClicked([weak](int index) {
        auto self = weak.lock();
        if (!self) return;
        // The flag is set before the delegate is told, so a done tap that the delegate triggers is
        // already accepted.
        self->btnSelected_ = true;
        if (auto receiver = self->delegate()) receiver->toolView(*self, index);
    });
}

QBToolView::~QBToolView() {
    hiddenToolView();
    // The picker callback and the button targets are cleared after the window is hidden, so no
    // handler is left behind once the sheet is gone.
    btnPickerView_->qb_buttonClicked(nullptr);
    cancelButton_->removeTargets();
    doneButton_->removeTargets();
}

std::shared_ptr<kit::Button> QBToolView::makeBarButton(const char* title) {
    auto button = std::make_shared<kit::Button>(kit::ButtonType::System);
    button->setTitle(title);
    button->setTitleColor(kit::Color::black());
    button->setTitleFont(kit::Font::systemFont(17));
    button->setBackgroundColor(kit::Color::clear());
    button->setExclusiveTouch(true);
    return button;
}

void QBToolView::showToolViewWithDataArray(QBButtonPickerView::Records dataArray) {
    // Each showing starts unselected, and doneButtonClick ignores taps until an area is chosen.
    btnSelected_ = false;
    dataArray_ = dataArray;
    btnPickerView_->qb_layoutWithDataArray(std::move(dataArray));
    // The picker must hold the new data before this layout, because the layout sizes the picker
    // from its fullHeight.
    p_layoutSubViews();
    btnPickerView_->layoutIfNeeded();
    window_->makeKeyAndVisible();
    btnPickerView_->setDefaultSelected(true);
}

void QBToolView::hiddenToolView() {
    window_->setHidden(true);
}

void QBToolView::p_layoutSubViews() {
    auto screen = kit::Screen::main().bounds().size;
    // For a 375 by 667 screen, the sheet starts at y 333.5 and is 375 by 333.5; the done button
    // sits at x 295.
    bgView_->setFrame({0, screen.height * 0.5, screen.width, screen.height * 0.5});
    double width = bgView_->bounds().size.width;
    cancelButton_->setFrame({0, 0, kBarButtonWidth, kBarButtonHeight});
    doneButton_->setFrame({width - kBarButtonWidth, 0, kBarButtonWidth, kBarButtonHeight});
    scrollView_->setFrame(
        {0, doneButton_->frame().maxY(), width, bgView_->bounds().size.height - kScrollHeightInset});
    btnPickerView_->setFrame({0, 0, width, btnPickerView_->fullHeight()});
    scrollView_->setContentSize(btnPickerView_->frame().size);
    // The offset is reset so every showing starts at the top of the grid.
    scrollView_->setContentOffset({0, 0});
}

void QBToolView::cancelButtonClick() {
    if (auto receiver = delegate()) receiver->toolViewCanceled(*this);
    hiddenToolView();
}

void QBToolView::doneButtonClick() {
    // Done does nothing until an area has been tapped, so the delegate is only told once a choice
    // exists.
    if (!btnSelected_) return;
    if (auto receiver = delegate()) receiver->toolViewCompletion(*this);
    hiddenToolView();
}

}  // namespace qb
