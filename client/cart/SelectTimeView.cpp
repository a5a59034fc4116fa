/*
 * Builds the screen-sized payment and delivery chooser and holds its state: the pay style, the
 * last mode button, the chosen slot and date texts, and two slot lists, one for today and one for
 * another day. Option taps go through changePayStyle or buttevent, which restyle the round buttons
 * and pass the choice to the callbacks and the notification center. The scheduled mode slides the
 * time panel up from below the screen. Day buttons switch which list the table shows, and slot
 * rows report their taps back through selectTime. Build the chooser with make, so the table gets
 * its data source.
 */
#include "client/cart/SelectTimeView.h"

#include <nlohmann/json.hpp>

#include "client/data/NotificationNames.h"
#include "client/data/ServerValue.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/SetRect.h"
#include "kit/base/Dates.h"
#include "kit/base/Format.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/WallClock.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

// Seconds in a day, added to now in buEvent to get tomorrow's date.
constexpr double kDay = 86400;
constexpr double kTimeMargin = 10;
constexpr double kCaptionHeight = 25;
constexpr double kOptionSize = 40;
constexpr double kDayButtonWidth = 60;
constexpr double kRowHeight = 40;
constexpr const char* kDateFormat = "yyyy-MM-dd";

const kit::Color& green() {
    // Built once, on the first call, and shared after that.
    static const kit::Color kGreen = colorWithHexString("#39AC69");
    return kGreen;
}

std::shared_ptr<kit::Label> makeLabel(const std::string& text, kit::Rect frame, double size) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setFont(kit::Font::systemFont(size));
    label->setTextColor(colorWithHexString("333333"));
    return label;
}

// The hour a slot starts in: the whole number before its first ":", 0 when it has none.
long long startHour(const std::string& slot) {
    // For "16:00-18:00" the text before the first colon is "16"; with no colon, substr(0, npos)
    // takes the whole slot.
    return ServerValue::integer(nlohmann::json(slot.substr(0, slot.find(':'))));
}

}  // namespace

std::shared_ptr<SelectTimeView> SelectTimeView::make() {
    auto view = std::make_shared<SelectTimeView>();
    // The table holds only weak references to the chooser, and these are set only here, so a
    // chooser built without make has an empty slot table.
    view->tableView_->setDataSource(view->weakAs<SelectTimeView>());
    view->tableView_->setDelegate(view->weakAs<SelectTimeView>());
    return view;
}

// The other day starts as today's date until a day button or the date sheet changes it.
SelectTimeView::SelectTimeView() : kit::View(kit::Screen::main().bounds()), otherString_(todayText()) {
    setBackgroundColor(kit::Color::black().withAlpha(0.6));
    backView_ = std::make_shared<kit::View>(bounds());
    backView_->setBackgroundColor(kit::Color::rgb255(240, 240, 240));
    addSubview(backView_);
    buildTopView();
    buildBottomView();
}

std::string SelectTimeView::todayText() {
    return kit::formatDate(kit::WallClock::now(), kDateFormat);
}

// ---- building

void SelectTimeView::buildTopView() {
    topView_ = std::make_shared<kit::View>(kit::Rect{0, kTopViewY, bounds().width(), kTopViewHeight});
    topView_->setBackgroundColor(kit::Color::whiteColor());
    backView_->addSubview(topView_);
    // The 140-high top view holds two rows of 70: payment at y 0 and delivery at y 70.
    addOptionRow("支付方式", 0,
                 {{Choice::Cash, OrderForm::kCashText}, {Choice::Wallet, OrderForm::kWalletText}});
    addOptionRow("配送方式", kTopViewHeight / 2,
                 {{Choice::Instant, kInstant}, {Choice::PickUp, kPickUp}, {Choice::Scheduled, "预约送货"}});
    button(Choice::Instant).setTag(kInstantTag);
    button(Choice::PickUp).setTag(kPickUpTag);
    button(Choice::Scheduled).setTag(kScheduledTag);
    // Cash and instant start out marked, matching the default pay style. selectBu_ stays empty
    // until a mode is tapped.
    button(Choice::Cash).sethight(true);
    button(Choice::Instant).sethight(true);
}

// A caption over options side by side, each a round button with its text; the first one chosen.
void SelectTimeView::addOptionRow(const std::string& caption, double y,
                                  const std::vector<std::pair<Choice, std::string>>& options) {
    double width = bounds().width();
    topView_->addSubview(makeLabel(caption, {kTimeMargin, y, width - 2 * kTimeMargin, kCaptionHeight}, 14));
    // Options share the width past the first margin: on a 320 screen two options get (320 - 10) /
    // 2 = 155 each and three get about 103. Each text fills its slot after the 40-wide button.
    double slot = (width - kTimeMargin) / double(options.size());
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& [choice, text] = options[i];
        double x = kTimeMargin + slot * double(i);
        auto button = std::make_shared<SelectBu>(kit::Rect{x, y + kCaptionHeight, kOptionSize, kOptionSize});
        // Payment buttons go to changePayStyle and mode buttons to buttevent, so each row clears
        // only its own marks.
        bool payment = choice == Choice::Cash || choice == Choice::Wallet;
        // The buttons are the chooser's own subviews: they never outlive it.
        kit::addAction(*button, kit::ControlEvent::TouchUpInside, [this, payment](SelectBu& chosen) {
            payment ? changePayStyle(chosen) : buttevent(chosen);
        });
        topView_->addSubview(button);
        auto label =
            makeLabel(text, {x + kOptionSize, y + kCaptionHeight, slot - kOptionSize, kOptionSize}, 14);
        // A choice's text is part of it, as with any radio choice: a tap on it chooses too.
        label->setUserInteractionEnabled(true);
        // The tap on the text holds the button weakly and fires the button's own action, so both
        // take the same path.
        std::weak_ptr<SelectBu> weakButton = button;
        label->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weakButton](auto&) {
            if (auto chosen = weakButton.lock()) chosen->sendActions(kit::ControlEvent::TouchUpInside);
        }));
        topView_->addSubview(label);
        // button() and optionLabel() look choices up with at(), which throws for a choice that was
        // never built.
        optionButtons_[choice] = button;
        optionLabels_[choice] = label;
    }
}

void SelectTimeView::buildBottomView() {
    double width = bounds().width();
    double top = kTopViewY + kTopViewHeight + kTimeMargin;
    // The panel starts at the screen's bottom edge, out of sight. Its height is the screen height
    // less 64 + 140 + 10 = 214, which is the top that slideTimePanel gives it when it opens.
    bottomView_ =
        std::make_shared<kit::View>(kit::Rect{0, bounds().height(), width, bounds().height() - top});
    bottomView_->setBackgroundColor(kit::Color::whiteColor());
    backView_->addSubview(bottomView_);
    bottomView_->addSubview(
        makeLabel("送货时间", {kTimeMargin, 0, width - 2 * kTimeMargin, kCaptionHeight}, 14));
    todayButton_ = makeDayButton(kToday, kTimeMargin);
    // Today starts green because showsToday_ starts true; the other day button sits at 10 + 60 + 1
    // = 71.
    todayButton_->setTitleColor(green());
    otherDayButton_ = makeDayButton("其他日期", kTimeMargin + kDayButtonWidth + 1);

    // The date button spans the row under the day buttons, at y 25 + 40 = 65.
    dateBu_ = std::make_shared<kit::Button>(kit::Rect{0, kCaptionHeight + kRowHeight, width, kRowHeight});
    dateBu_->setTitleFont(kit::Font::systemFont(12));
    setDateTitle(otherString_ + kPickHint, green());
    dateBu_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { showPick(); });
    bottomView_->addSubview(dateBu_);

    double tableY = bottom(*dateBu_);
    // The slot table fills the rest of the panel under the date button.
    tableView_ = std::make_shared<kit::TableView>(kit::Rect{0, tableY, width, height(*bottomView_) - tableY},
                                                  kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kit::Color::clear());
    bottomView_->addSubview(tableView_);
}

std::shared_ptr<kit::Button> SelectTimeView::makeDayButton(const std::string& title, double x) {
    auto button = std::make_shared<kit::Button>(kit::Rect{x, kCaptionHeight, kDayButtonWidth, kRowHeight});
    button->setTitle(title);
    button->setTitleFont(kit::Font::systemFont(14));
    button->setTitleColor(kit::Color::gray());
    kit::addAction(*button, kit::ControlEvent::TouchUpInside, [this](kit::Button& day) { buEvent(day); });
    bottomView_->addSubview(button);
    auto separator =
        std::make_shared<kit::View>(kit::Rect{right(*button), kCaptionHeight + 10, 0.5, kRowHeight - 20});
    separator->setBackgroundColor(colorWithHexString("e5e5e5"));
    bottomView_->addSubview(separator);
    return button;
}

// ---- choices

void SelectTimeView::announceDelivery(OrderForm::Delivery delivery, const std::string& text,
                                      const OrderChoice& choice) {
    // The callback is told before the broadcast is posted.
    if (deliveryChosen_) deliveryChosen_(delivery, text);
    kit::NotificationCenter::defaultCenter().post(choice);
}

OrderForm::Delivery SelectTimeView::scheduledDelivery(const std::optional<std::string>& slot) {
    // With no slot chosen, or a slot whose text contains the instant text, the delivery counts as
    // scheduled-instant.
    bool instant = !slot || slot->find(kInstant) != std::string::npos;
    return instant ? OrderForm::Delivery::ScheduledInstant : OrderForm::Delivery::Scheduled;
}

void SelectTimeView::changePayStyle(SelectBu& chosen) {
    button(Choice::Cash).sethight(false);
    button(Choice::Wallet).sethight(false);
    chosen.sethight(true);
    // The style is chosen by which button this is, so only the cash and wallet buttons may come
    // here.
    payStyle_ = &chosen == &button(Choice::Cash) ? OrderForm::PayStyle::Cash : OrderForm::PayStyle::Wallet;
    if (payStyleChosen_) payStyleChosen_(payStyle_);
    // A payment change is broadcast with neither part set.
    kit::NotificationCenter::defaultCenter().post(OrderChoice{});
}

void SelectTimeView::buttevent(SelectBu& chosen) {
    // Held weakly: a scheduled tap is recorded as the mode too.
    selectBu_ = chosen.sharedAs<SelectBu>();
    for (auto mode : {Choice::Instant, Choice::PickUp, Choice::Scheduled}) button(mode).sethight(false);
    chosen.sethight(true);
    bool scheduled = &chosen == &button(Choice::Scheduled);
    if (!scheduled) {
        auto mode =
            &chosen == &button(Choice::PickUp) ? OrderForm::Delivery::PickUp : OrderForm::Delivery::Instant;
        // Instant and pick-up are announced with their button and no text.
        announceDelivery(mode, {}, {chosen.sharedAs<SelectBu>(), std::nullopt});
    } else if (!timeString_.empty()) {
        // The scheduled mode repeats the last slot text. Before any slot is chosen, timeString_ is
        // still the instant text and cellString_ is empty, so the announcement is
        // scheduled-instant with that text.
        announceDelivery(scheduledDelivery(cellString_), timeString_, {nullptr, timeString_});
    }
    // The panel moves only when its state differs: it opens for the scheduled mode and closes for
    // the others.
    if (scheduled != isTimePanelOpen()) slideTimePanel(scheduled);
}

bool SelectTimeView::isTimePanelOpen() const {
    // The panel counts as open once its top is above the screen's bottom edge.
    return top(*bottomView_) < bounds().height();
}

void SelectTimeView::slideTimePanel(bool open) {
    double top = open ? kTopViewY + kTopViewHeight + kTimeMargin : bounds().height();
    kit::View::animate(kPanelSlideSeconds, [this, top] { setTop(*bottomView_, top); });
    // Closing the panel also posts a message to hide the date sheet.
    if (!open) kit::NotificationCenter::defaultCenter().post(HideDatePick{});
}

void SelectTimeView::notSendGood() {
    for (auto mode : {Choice::Instant, Choice::Scheduled}) {
        button(mode).setHidden(true);
        optionLabel(mode).setHidden(true);
    }
    // Choosing pick-up announces it and closes the time panel if it was open.
    buttevent(button(Choice::PickUp));
}

void SelectTimeView::closePay() {
    button(Choice::Wallet).setHidden(true);
    optionLabel(Choice::Wallet).setHidden(true);
    // The switch to cash is made only when cash is not already chosen, so nothing is announced
    // twice.
    if (payStyle_ != OrderForm::PayStyle::Cash) changePayStyle(button(Choice::Cash));
}

// ---- slots

void SelectTimeView::loadData(const std::vector<std::string>& bookHour) {
    tomorrowArray_ = bookHour;
    toDayArray_.clear();
    long long hour = ServerValue::integer(nlohmann::json(kit::formatDate(kit::WallClock::now(), "HH")));
    for (const auto& slot : tomorrowArray_)
        if (!toDayArray_.empty() || startHour(slot) > hour) toDayArray_.push_back(slot);
    tableView_->reloadData();
}

int SelectTimeView::numberOfRows(kit::TableView&, int) {
    // Two slots per row, rounded up: 5 slots make 3 rows, the last with one slot.
    return int((dataArray().size() + 1) / 2);
}

std::shared_ptr<kit::TableViewCell> SelectTimeView::cellForRow(kit::TableView& table,
                                                               kit::IndexPath indexPath) {
    // Rows are never shared between the two lists or between positions: each keeps its own mark.
    auto identifier = kit::format("%@-%ld-%ld", showsToday_ ? "today" : "tomo", long(indexPath.section),
                                  long(indexPath.row));
    // Only SelectTimeCells are created under these identifiers, so the cast holds for this table.
    auto cell = std::static_pointer_cast<SelectTimeCell>(table.dequeueReusableCell(identifier));
    if (!cell) {
        cell = std::make_shared<SelectTimeCell>(identifier);
        cell->setDelegate(weakAs<SelectTimeView>());
        // Every row created is kept, so selectTime can clear the marks on all of them, including
        // those off screen.
        cellArray_.push_back(cell);
    }
    const auto& slots = dataArray();
    auto first = std::size_t(indexPath.row) * 2;
    // The first slot is always in range because rows are rounded up. An odd count leaves the last
    // right slot empty, which hides it.
    cell->loadDataFont(slots.at(first), first + 1 < slots.size() ? slots[first + 1] : std::string());
    return cell;
}

void SelectTimeView::selectTime(const std::string& slot, SelectTimeCell& cell) {
    std::string day = showsToday_ ? kToday : otherString_;
    // timeString_ holds the date as yyyy-MM-dd, while the announced text names today as "今天": for
    // "16:00-18:00" it is "今天 16:00-18:00".
    timeString_ = (showsToday_ ? todayText() : otherString_) + " " + slot;
    selectCell_ = cell.weakAs<SelectTimeCell>();
    cellString_ = slot;
    std::string text = slot == kInstant ? OrderForm::kInstantText : day + " " + slot;
    // A row with an empty title announces nothing, but it is still recorded and marked.
    if (!slot.empty()) announceDelivery(scheduledDelivery(slot), text, {nullptr, text});
    // Clears every row, then marks the tapped one, so only one slot shows as chosen across both
    // lists.
    for (const auto& row : cellArray_) row->sethilight(false, slot);
    cell.sethilight(true, slot);
}

// ---- days

void SelectTimeView::setDateTitle(const std::string& title, const kit::Color& color) {
    dateBu_->setTitle(title);
    dateBu_->setTitleColor(color);
}

void SelectTimeView::buEvent(kit::Button& dayButton) {
    std::string today = todayText();
    showsToday_ = &dayButton == todayButton_.get();
    if (showsToday_) {
        // Today resets the other day to today's date and shows it in black without the hint, and
        // the sheet is hidden.
        otherString_ = today;
        setDateTitle(otherString_, kit::Color::black());
        kit::NotificationCenter::defaultCenter().post(HideDatePick{});
    } else {
        // Another day is never today or a day gone by (the page may have stayed open over midnight).
        if (otherString_ <= today) otherString_ = kit::formatDate(kit::WallClock::now() + kDay, kDateFormat);
        setDateTitle(otherString_ + kPickHint, green());
    }
    todayButton_->setTitleColor(showsToday_ ? green() : kit::Color::gray());
    otherDayButton_->setTitleColor(showsToday_ ? kit::Color::gray() : green());
    // Reloads because dataArray now returns the other list.
    tableView_->reloadData();
}

void SelectTimeView::showPick() {
    if (SelectDate_) SelectDate_();
    // The sheet is raised first, then the other-day list is shown.
    buEvent(*otherDayButton_);
}

// Without a chosen slot the date alone changes: nothing is broadcast until a slot is chosen.
void SelectTimeView::setOtherString(const std::string& date) {
    // An empty date keeps the previous one.
    if (!date.empty()) otherString_ = date;
    setDateTitle(otherString_ + kPickHint, green());
    auto cell = selectCell_.lock();
    // The chosen slot is chosen again so its texts take the new date; this is done only while its
    // row still exists.
    if (cellString_ && cell) selectTime(*cellString_, *cell);
}

}  // namespace qb
