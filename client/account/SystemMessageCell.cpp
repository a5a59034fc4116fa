/*
 * Builds the message row. The constructor makes a head (title, date, line and arrow) and a
 * clipping foot holding a phone-aware text label. setLayout fills these from a MessageModel and
 * turns the arrow to match. layoutSubviews sizes the foot from whatever height the table gives the
 * row. The head's tap only calls the block set by touchesDisplayAllMessage; the expanded state
 * comes back in the model passed to setLayout.
 */
#include "client/account/SystemMessageCell.h"

#include <cmath>

#include "client/core/PhoneAlert.h"
#include "client/ui/PackageImage.h"

namespace qb {

namespace {

const kit::Color kCellGrey = kit::Color::rgb255(237, 237, 237);
const kit::Color kTitleRed = kit::Color::rgb255(189, 32, 39);
const kit::Color kTextGrey = kit::Color::rgb255(149, 149, 149);
constexpr double kCellInset = 10;

std::shared_ptr<kit::Label> rowLabel(double fontSize, const kit::Color& color) {
    auto label = std::make_shared<kit::Label>();
    label->setFont(kit::Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

}  // namespace

SystemMessageCell::SystemMessageCell() {
    setBackgroundColor(kCellGrey);
    contentView()->setBackgroundColor(kCellGrey);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    makeHead();
    makeFoot();
}

void SystemMessageCell::makeHead() {
    headView_ = std::make_shared<kit::View>();
    headView_->setBackgroundColor(kit::Color::whiteColor());
    titleLabel_ = rowLabel(15, kTitleRed);
    dateLabel_ = rowLabel(14, kTextGrey);
    lineImage_ = std::make_shared<kit::ImageView>(packageImage("message_line"));
    arrowImage_ = std::make_shared<kit::ImageView>(packageImage("message_arrow"));
    for (const auto& part :
         {std::static_pointer_cast<kit::View>(titleLabel_), std::static_pointer_cast<kit::View>(dateLabel_),
          std::static_pointer_cast<kit::View>(lineImage_), std::static_pointer_cast<kit::View>(arrowImage_)})
        headView_->addSubview(part);
    tapGesture_ = std::make_shared<kit::TapGestureRecognizer>(
        [this](kit::TapGestureRecognizer&) { handleGestureDisplay(); });
    headView_->addGestureRecognizer(tapGesture_);
    contentView()->addSubview(headView_);
}

void SystemMessageCell::makeFoot() {
    footView_ = std::make_shared<kit::View>();
    footView_->setBackgroundColor(kit::Color::whiteColor());
    // Clipping cuts off text taller than the foot at the foot's lower edge.
    footView_->setClipsToBounds(true);
    detailLabel_ = std::make_shared<kit::PhoneNumberLabel>();
    detailLabel_->setFont(kit::Font::systemFont(MessageModel::kFontSize));
    detailLabel_->setTextColor(kTextGrey);
    // There is no line limit, so the foot's height alone decides how much text shows, with the
    // tail truncated.
    detailLabel_->setNumberOfLines(0);
    detailLabel_->setLineBreakMode(kit::LineBreakMode::TruncateTail);
    // Tapping a number in the text opens the call prompt for that number.
    detailLabel_->onPhoneNumberTapped = [](const std::string& number) { PhoneAlert::initWithTitle(number); };
    footView_->addSubview(detailLabel_);
    contentView()->addSubview(footView_);
}

void SystemMessageCell::setLayout(const MessageModel& model) {
    titleLabel_->setText(model.title);
    dateLabel_->setText(model.sendtime);
    detailLabel_->setAttributedText(model.attributeString());
    // Half a turn points the arrow down; a whole turn brings it back up.
    double turn = model.isDisplayAll() ? -M_PI : 2 * M_PI;
    kit::View::animate(kTurnSeconds,
                       [&] { arrowImage_->setTransform(kit::AffineTransform::rotation(turn)); });
    setNeedsLayout();
}

void SystemMessageCell::handleGestureDisplay() {
    // A head tapped before any block is set does nothing.
    if (block_) block_();
}

void SystemMessageCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    double width = bounds().width();
    headView_->setFrame({0, 0, width, kHeadHeight});
    titleLabel_->setFrame({kCellInset, 5, width - 40, 25});
    dateLabel_->setFrame({kCellInset, 30, width - 40, 25});
    lineImage_->setFrame({kCellInset, kHeadHeight - 1, width - kCellInset, 0.5});
    // The arrow is centred at (width - 30, 32.5), halfway down the 65-high head.
    arrowImage_->setCenter({width - 40 + kArrowSide / 2, 22.5 + kArrowSide / 2});
    arrowImage_->setBounds({0, 0, kArrowSide, kArrowSide});
    // Example: a 140 row leaves a 65 foot, and a 205 row leaves a 130 foot. The max keeps the foot
    // from going negative in rows shorter than 75.
    double footHeight = std::max(0.0, bounds().height() - kHeadHeight - kGapHeight);
    footView_->setFrame({0, kHeadHeight, width, footHeight});
    // The text starts 5 below the foot's top, so a collapsed 65 foot shows 60 of text.
    detailLabel_->setFrame({kCellInset, 5, width - 30, std::max(0.0, footHeight - 5)});
}

}  // namespace qb
