/*
 * Runs the my-coupons page: a code field with a bind button, a rules bar and a table of coupon
 * cards. Subviews are made by lazy getters and added in viewDidLoad, and uiLayout places them on
 * each viewWillAppear. The list comes from kCouponList into a CouponManager, whose finish callback
 * reloads the table. A successful bind fetches the list again. Network and gesture callbacks hold
 * the page weakly.
 */
#include "client/cart/CouponViewController.h"

#include <nlohmann/json.hpp>

#include "client/cart/CouponCell.h"
#include "client/cart/CouponUsingRuleVC.h"
#include "client/core/AnswerToMember.h"
#include "client/core/ShowHUD.h"
#include "client/core/Tools.h"
#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/ServerCalls.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

const kit::Color kPageGrey = kit::Color::rgb255(237, 237, 237);
const kit::Color kBindGreen = kit::Color::rgb255(85, 137, 83);
const kit::Color kRuleText = kit::Color::rgb255(50, 50, 50);
// Top of the code field, below the navigation bar.
constexpr double kTop = 69;
constexpr double kFieldHeight = 34;

// Label in the rules bar's style; the caller sets its frame.
std::shared_ptr<kit::Label> ruleLabel(const std::string& text, kit::TextAlignment alignment) {
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(kit::Font::systemFont(12));
    label->setTextColor(kRuleText);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

KIT_REGISTER_CLASS(CouponViewController)

void CouponViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(kPageGrey);
    // Each getter creates its view on first call; frames stay empty until uiLayout.
    view()->addSubview(textField());
    view()->addSubview(bindButton());
    view()->addSubview(tableView());
    view()->addSubview(couponRule());
    // Requests the list once the views exist, so the reload has a table to fill.
    getCouponList();
}

void CouponViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Layout runs each time before the page appears, so a changed view size is picked up.
    uiLayout();
}

const std::shared_ptr<kit::TextField>& CouponViewController::textField() {
    if (!textField_) {
        textField_ = std::make_shared<kit::TextField>();
        textField_->setBorderStyle(kit::TextBorderStyle::RoundedRect);
        textField_->setFont(kit::Font::systemFont(12));
        textField_->setAdjustsFontSizeToFitWidth(true);
        textField_->setPlaceholder(kCodePlaceholder);
        // The page is its own delegate, so Return triggers textFieldShouldReturn.
        textField_->setDelegate(weakAs<CouponViewController>());
    }
    return textField_;
}

const std::shared_ptr<kit::Button>& CouponViewController::bindButton() {
    if (!bindButton_) {
        bindButton_ = std::make_shared<kit::Button>();
        bindButton_->setTitle(kBindTitle);
        bindButton_->setTitleColor(kit::Color::whiteColor());
        bindButton_->setTitleFont(kit::Font::systemFont(15));
        bindButton_->setBackgroundColor(kBindGreen);
        setCornerRadius(*bindButton_, 4);
        // The weak capture keeps the button from holding its page alive.
        auto weak = weakAs<CouponViewController>();
        bindButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto page = weak.lock()) page->bindButtonClick();
        });
    }
    return bindButton_;
}

const std::shared_ptr<kit::View>& CouponViewController::couponRule() {
    if (!couponRule_) couponRule_ = makeRuleBar();
    return couponRule_;
}

std::shared_ptr<kit::View> CouponViewController::makeRuleBar() {
    auto bar = std::make_shared<kit::View>();
    bar->setBackgroundColor(kit::Color::whiteColor());
    setCornerRadius(*bar, 8);
    setBorderWidth(*bar, 0.5);
    setBorderColor(*bar, kit::Color::lightGray());
    // Picture centred vertically in the 40-high bar: y 5 for a height of 30.
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{10, (40 - 30) / 2.0, 42, 30});
    picture->setImage(packageImage("优惠券"));
    bar->addSubview(picture);
    auto title = ruleLabel(kRuleTitle, kit::TextAlignment::Left);
    title->setFrame({60, 0, 150, 40});
    bar->addSubview(title);
    // The arrow keeps to the bar's right end, placed with the bar.
    ruleArrow_ = ruleLabel(">", kit::TextAlignment::Right);
    bar->addSubview(ruleArrow_);
    auto weak = weakAs<CouponViewController>();
    // A tap anywhere on the bar opens the rules page.
    bar->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::TapGestureRecognizer&) {
        if (auto page = weak.lock()) page->lookCouponRule();
    }));
    return bar;
}

const std::shared_ptr<kit::TableView>& CouponViewController::tableView() {
    if (!tableView_) {
        tableView_ = std::make_shared<kit::TableView>(kit::Rect{}, kit::TableViewStyle::Plain);
        tableView_->setBackgroundColor(kit::Color::clear());
        tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
        // Cells come from this factory, so dequeues under kCellIdentifier yield CouponCells.
        tableView_->registerClass(kCellIdentifier, [] { return std::make_shared<CouponCell>(); });
        tableView_->setDataSource(weakAs<CouponViewController>());
        tableView_->setDelegate(weakAs<CouponViewController>());
    }
    return tableView_;
}

CouponManager& CouponViewController::couponManager() {
    // Created on first use, so any caller may reach it before the list arrives.
    if (!couponManager_) couponManager_ = std::make_unique<CouponManager>();
    return *couponManager_;
}

void CouponViewController::uiLayout() {
    auto size = view()->bounds().size;
    // Example, width 375: field 262.5 wide at x 10, button at x 282.5 and 82.5 wide, leaving 10 on
    // the right.
    double fieldWidth = size.width * 0.7;
    textField()->setFrame({10, kTop, fieldWidth, kFieldHeight});
    bindButton()->setFrame({10 + fieldWidth + 10, kTop, size.width - fieldWidth - 30, kFieldHeight});
    auto& bar = couponRule();
    double barY = kTop + kFieldHeight + 10;
    // The bar is inset 40 on each side: 295 wide at y 113 for the example.
    bar->setFrame({40, barY, size.width - 80, 40});
    double barWidth = size.width - 80;
    // The arrow's frame is in bar coordinates: x 255 for a 295-wide bar, 20 from its right end.
    ruleArrow_->setFrame({barWidth - 40, 0, 20, 40});
    double tableY = barY + 40 + 5;
    // Table starts 5 below the bar (y 158) and stops 5 above the bottom; its height clamps at 0.
    tableView()->setFrame({0, tableY, size.width, std::max(0.0, size.height - tableY - 5)});
}

void CouponViewController::getCouponList() {
    // The answer reaches resolvingResponseObject only while the page exists, since the page is
    // passed weakly.
    NetWork::call(calls::kCouponList, {.status = "0"},
                  answerListOrNone(weakAs<CouponViewController>(),
                                   &CouponViewController::resolvingResponseObject, kNoCouponsMessage));
}

void CouponViewController::resolvingResponseObject(std::vector<std::shared_ptr<CouponModel>> list) {
    auto weak = weakAs<CouponViewController>();
    // The table reloads only after the manager holds the new list.
    couponManager().modelWithObject(std::move(list), [weak] {
        if (auto page = weak.lock()) page->tableView()->reloadData();
    });
}

bool CouponViewController::whetherTheCouponCodeIsValid() const {
    // Without a field yet, the code counts as empty.
    const std::string& code = textField_ ? textField_->text() : std::string();
    // Valid when it has any character other than a space: empty and all-space codes fail.
    return code.find_first_not_of(' ') != std::string::npos;
}

void CouponViewController::bindButtonClick() {
    // Keyboard goes away whether or not the code passes.
    Tools::hiddenKeyboard();
    if (!whetherTheCouponCodeIsValid()) {
        // A bad code shows a 3-second toast and sends nothing.
        ShowHUD::showOnlyCustomInfoWithString(kBadCodeToast, nullptr, 3.0, ShowHUD::shellHostView());
        return;
    }
    bindCouponCode();
}

void CouponViewController::bindCouponCode() {
    auto weak = weakAs<CouponViewController>();
    // Sends the field's text as typed, spaces included.
    NetWork::call(calls::kCouponBind, {.ticket_code = textField()->text()},
                  [weak](const CallResult<MessageAnswer>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      // A gone page, a missing answer or an answer that is not ok ends here
                      // without a message.
                      if (!page || !answer || !answer->isOk()) return;
                      Tools::showHUD(kBoundMessage);
                      // A successful bind reloads the list so the new coupon appears.
                      page->getCouponList();
                  });
}

void CouponViewController::lookCouponRule() {
    pushViewController(std::make_shared<CouponUsingRuleVC>(), true);
}

void CouponViewController::back() {
    // Whether the tab bar comes back is set by the opener through setShowTabbarWhenBack.
    popViewControllerIsShowTabBar(showTabbarWhenBack_);
}

int CouponViewController::numberOfRows(kit::TableView&, int) {
    // One section: the row count is the manager's list size, 0 before the first answer.
    return int(couponManager().coupons().size());
}

std::shared_ptr<kit::TableViewCell> CouponViewController::cellForRow(kit::TableView& table,
                                                                     kit::IndexPath indexPath) {
    // The cast relies on the factory registered in tableView().
    auto cell = std::dynamic_pointer_cast<CouponCell>(table.dequeueReusableCell(kCellIdentifier));
    // at() throws for a row beyond the list rather than reading past it.
    cell->setLayoutWithModel(*couponManager().coupons().at(std::size_t(indexPath.row)));
    return cell;
}

std::optional<bool> CouponViewController::textFieldShouldReturn(kit::TextField&) {
    // Return acts like the bind button.
    bindButtonClick();
    return true;
}

}  // namespace qb
