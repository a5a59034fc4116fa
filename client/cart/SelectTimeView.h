#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/cart/OrderForm.h"
#include "client/cart/SelectBu.h"
#include "client/cart/SelectTimeCell.h"
#include "client/cart/SelectTimeDelegate.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"

namespace qb {

// The broadcast of each choice made in the order's chooser: a payment style (neither part), the
// instant or pick-up mode button, or the delivery text of a scheduled choice.
struct OrderChoice {
    static constexpr const char* kName = "selectTime";
    std::shared_ptr<SelectBu> modeButton;
    std::optional<std::string> deliveryText;
};

// The order's payment and delivery chooser, screen-sized: cash on delivery or the wallet; instant
// delivery, pick-up or a scheduled delivery with a time panel (today or another day of the coming
// week, and one of the shop's slots). Every choice is handed at once to the chooser's callbacks and
// broadcast as an OrderChoice.
class SelectTimeView : public kit::View,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate,
                       public SelectTimeDelegate {
public:
    static constexpr const char* kInstant = OrderForm::kInstant;
    static constexpr const char* kPickUp = OrderForm::kPickUpText;
    static constexpr const char* kToday = "今天";
    static constexpr const char* kPickHint = "(点击选择日期)";
    // The round option buttons, each with its text beside it.
    enum class Choice { Cash, Wallet, Instant, PickUp, Scheduled };
    // The delivery mode buttons carry these tags: other pages tell the chosen mode by them.
    static constexpr int kInstantTag = 100;
    static constexpr int kPickUpTag = 101;
    static constexpr int kScheduledTag = 102;
    static constexpr double kTopViewY = 64;
    static constexpr double kTopViewHeight = 140;
    static constexpr double kPanelSlideSeconds = 0.4;

    static std::shared_ptr<SelectTimeView> make();

    // The shop's delivery slots ("book_hour"): all of them for another day, for today those from
    // the first that starts in a later hour than now.
    void loadData(const std::vector<std::string>& bookHour);
    // Only pick-up remains, chosen (an order without an address id).
    void notSendGood();
    // The wallet is not offered: only cash on delivery remains, chosen.
    void closePay();
    // A date picked on the sheet: the delivery text takes it when a slot is chosen.
    void setOtherString(const std::string& date);
    void setSelectDate(std::function<void()> block) { SelectDate_ = std::move(block); }
    // Told each payment style chosen.
    void setPayStyleChosen(std::function<void(OrderForm::PayStyle)> block) {
        payStyleChosen_ = std::move(block);
    }
    // Told each delivery chosen: a mode, or a scheduled delivery with its text (a slot or a date)
    // and whether its slot is the instant one.
    void setDeliveryChosen(std::function<void(OrderForm::Delivery, const std::string& text)> block) {
        deliveryChosen_ = std::move(block);
    }

    void changePayStyle(SelectBu& button);
    void buttevent(SelectBu& button);
    void buEvent(kit::Button& dayButton);
    void showPick();
    void selectTime(const std::string& slot, SelectTimeCell& cell) override;

    // The style as "pay_type" carries it.
    std::string payStyle() const { return OrderForm::payType(payStyle_); }
    // The delivery mode chosen last, or null before any.
    std::shared_ptr<SelectBu> selectBu() const { return selectBu_.lock(); }
    const std::optional<std::string>& cellString() const { return cellString_; }
    const std::string& timeString() const { return timeString_; }
    const std::string& otherString() const { return otherString_; }
    const std::vector<std::string>& toDayArray() const { return toDayArray_; }
    const std::vector<std::string>& tomorrowArray() const { return tomorrowArray_; }
    const std::vector<std::string>& dataArray() const { return showsToday_ ? toDayArray_ : tomorrowArray_; }
    bool isTimePanelOpen() const;

    SelectBu& button(Choice choice) const { return *optionButtons_.at(choice); }
    kit::Label& optionLabel(Choice choice) const { return *optionLabels_.at(choice); }
    const std::shared_ptr<kit::View>& topView() const { return topView_; }
    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::Button>& dateBu() const { return dateBu_; }
    const std::shared_ptr<kit::Button>& todayButton() const { return todayButton_; }
    const std::shared_ptr<kit::Button>& otherDayButton() const { return otherDayButton_; }
    const std::vector<std::shared_ptr<SelectTimeCell>>& cellArray() const { return cellArray_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath) override {
        return SelectTimeCell::kHeight;
    }
    std::optional<bool> shouldHighlightRow(kit::TableView&, kit::IndexPath) override { return false; }

    SelectTimeView();

private:
    void buildTopView();
    void buildBottomView();
    void addOptionRow(const std::string& caption, double y,
                      const std::vector<std::pair<Choice, std::string>>& options);
    std::shared_ptr<kit::Button> makeDayButton(const std::string& title, double x);
    void setDateTitle(const std::string& title, const kit::Color& color);
    void slideTimePanel(bool open);
    // Tells the callback and the broadcast's listeners of a delivery chosen.
    void announceDelivery(OrderForm::Delivery delivery, const std::string& text, OrderChoice choice);
    // A scheduled delivery of the slot: instant for the instant slot, and before any slot is chosen.
    static OrderForm::Delivery scheduledDelivery(const std::optional<std::string>& slot);
    static std::string todayText();

    OrderForm::PayStyle payStyle_ = OrderForm::PayStyle::Cash;
    std::weak_ptr<SelectBu> selectBu_;
    std::string timeString_ = kInstant;
    std::optional<std::string> cellString_;
    std::string otherString_;
    std::function<void()> SelectDate_;
    std::function<void(OrderForm::PayStyle)> payStyleChosen_;
    std::function<void(OrderForm::Delivery, const std::string&)> deliveryChosen_;
    std::vector<std::string> toDayArray_, tomorrowArray_;
    bool showsToday_ = true;

    std::shared_ptr<kit::View> backView_, topView_, bottomView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::Button> dateBu_, todayButton_, otherDayButton_;
    std::map<Choice, std::shared_ptr<SelectBu>> optionButtons_;
    std::map<Choice, std::shared_ptr<kit::Label>> optionLabels_;
    std::vector<std::shared_ptr<SelectTimeCell>> cellArray_;
    std::weak_ptr<SelectTimeCell> selectCell_;
};

}  // namespace qb
