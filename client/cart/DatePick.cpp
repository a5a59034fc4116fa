/*
 * Builds the date sheet, which waits just below the screen and slides up over a given view. It
 * slides back down on "取消", on "确定", from hidden() or on a HideDatePick notification. Whether it
 * is up is read from its own top edge against the screen height, so a repeated show or hide does
 * nothing. The wheel's range is set to tomorrow through seven days ahead when the sheet is built
 * and again on each show. "确定" formats the wheel's date and passes it to the date block, then
 * hides the sheet.
 */
#include "client/cart/DatePick.h"

#include "client/data/NotificationNames.h"
#include "client/ui/SetRect.h"
#include "kit/base/Dates.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/WallClock.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kDay = 86400;
constexpr double kWeek = 7 * kDay;
constexpr double kButtonWidth = 80;

double screenHeight() {
    return kit::Screen::main().bounds().height();
}

}  // namespace

// The observer's handler captures only a weak pointer, so the sheet's life is not tied to it: once
// the sheet is gone, the lock fails and the notification is ignored. Hiding on HideDatePick is set
// up only here, not in the constructor.
std::shared_ptr<DatePick> DatePick::make() {
    auto sheet = std::make_shared<DatePick>();
    std::weak_ptr<DatePick> weak = sheet;
    kit::NotificationCenter::defaultCenter().addObserver<HideDatePick>(std::weak_ptr<const void>(weak),
                                                                       [weak](const HideDatePick&) {
                                                                           if (auto pick = weak.lock())
                                                                               pick->hidden();
                                                                       });
    return sheet;
}

DatePick::DatePick() {
    double width = kit::Screen::main().bounds().width();
    // The top sits at the screen height, so the sheet starts fully off-screen; isUp() compares
    // exactly this top.
    setFrame({0, screenHeight(), width, kHeight});
    setBackgroundColor(kit::Color::rgb255(230, 230, 230));
    cancelButton_ = makeBarButton("取消", {0, 0, kButtonWidth, kBarHeight});
    confirmButton_ = makeBarButton("确定", {width - kButtonWidth, 0, kButtonWidth, kBarHeight});
    // The buttons are the sheet's own subviews: they never outlive it.
    cancelButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { hidden(); });
    confirmButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { confirm(); });
    dateDick_ = std::make_shared<kit::DatePicker>(kit::Rect{0, kBarHeight, width, kHeight - kBarHeight});
    dateDick_->setMode(kit::DatePickerMode::Date);
    limitToTheComingWeek();
    addSubview(dateDick_);
}

std::shared_ptr<kit::Button> DatePick::makeBarButton(const std::string& title, kit::Rect frame) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(kit::Color::black());
    button->setTitleFont(kit::Font::systemFont(15));
    addSubview(button);
    return button;
}

// Tomorrow to seven days ahead, counted from when the sheet comes up, so a page left open over
// midnight offers no day that has passed.
void DatePick::limitToTheComingWeek() {
    double now = kit::WallClock::now();
    // With now = T, the earliest date is T + 86400 (tomorrow) and the latest is T + 604800 (seven
    // days ahead).
    dateDick_->setMinimumDate(now + kDay);
    dateDick_->setMaximumDate(now + kWeek);
}

bool DatePick::isUp() const {
    return top(*this) < screenHeight();
}

std::shared_ptr<DatePick> DatePick::showInView(const std::shared_ptr<kit::View>& view) {
    // A show while the sheet is already up returns null and neither adds the sheet to `view` nor
    // animates it.
    if (isUp()) return nullptr;
    if (view) view->addSubview(sharedAs<DatePick>());
    limitToTheComingWeek();
    // On a 667-point screen the sheet's top moves to 667 − 200 = 467, so its bottom meets the
    // screen's bottom.
    kit::View::animate(kSlideSeconds, [this] { setTop(*this, screenHeight() - kHeight); });
    return sharedAs<DatePick>();
}

void DatePick::hidden() {
    // Already below the screen: no animation runs.
    if (!isUp()) return;
    kit::View::animate(kSlideSeconds, [this] { setTop(*this, screenHeight()); });
}

void DatePick::confirm() {
    // With no block set the date is dropped, but the sheet still slides down.
    if (DateBlock_) DateBlock_(kit::formatDate(dateDick_->date(), "yyyy-MM-dd"));
    hidden();
}

}  // namespace qb
