#pragma once

#include <functional>
#include <memory>

#include "client/account/MessageModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/PhoneNumberLabel.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

// A message row of both message lists: a white head (title, send time, a line and the arrow) that
// expands or collapses the row when tapped, and a white foot with the text, whose phone numbers
// open the call prompt. A grey gap separates the rows.
class SystemMessageCell : public kit::TableViewCell {
public:
    static constexpr double kHeadHeight = 65;
    static constexpr double kGapHeight = 10;
    static constexpr double kArrowSide = 20;
    static constexpr double kTurnSeconds = 0.2;

    SystemMessageCell();

    // Fills the row from the message and turns the arrow to its state.
    void setLayout(const MessageModel& model);
    // The block the head's tap calls.
    void touchesDisplayAllMessage(std::function<void()> block) { block_ = std::move(block); }
    void handleGestureDisplay();

    const std::shared_ptr<kit::View>& headView() const { return headView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<kit::ImageView>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<kit::View>& footView() const { return footView_; }
    const std::shared_ptr<kit::PhoneNumberLabel>& detailLabel() const { return detailLabel_; }

    void layoutSubviews() override;

private:
    void makeHead();
    void makeFoot();

    std::shared_ptr<kit::View> headView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> dateLabel_;
    std::shared_ptr<kit::ImageView> lineImage_;
    std::shared_ptr<kit::ImageView> arrowImage_;
    std::shared_ptr<kit::TapGestureRecognizer> tapGesture_;
    std::shared_ptr<kit::View> footView_;
    std::shared_ptr<kit::PhoneNumberLabel> detailLabel_;
    std::function<void()> block_;
};

}  // namespace qb
