/*
 * Builds and lays out a coupon ticket cell. The constructor makes every subview once and nests it
 * under bgView_, which holds the coloured left part (contentBGView_), the white right part
 * (expireBGView_), the grey dash line and the stamp. setLayoutWithModel fills texts, colours and
 * visibility from a CouponModel and then calls setLayout. setLayout computes every frame from the
 * cell's current bounds. layoutSubviews runs setLayout again on each layout pass, so the frames
 * follow the cell's size. The dash lines are redrawn only when their frame changes.
 */
#include "client/cart/CouponCell.h"

#include "client/data/NotificationNames.h"
#include "client/ui/DashLine.h"
#include "client/ui/PackageImage.h"
#include "kit/base/Format.h"
#include "kit/base/NotificationCenter.h"

namespace qb {

namespace {

// Same grey for the cell and its content view, so only the card stands out.
const kit::Color kCellGrey = kit::Color::rgb255(237, 237, 237);
const kit::Color kBubbleText = kit::Color::rgb255(253, 194, 40);
const kit::Color kUseRed = kit::Color::rgb255(251, 32, 53);
const kit::Color kDashGrey = kit::Color::rgb255(193, 193, 193);
// Width of each sawtooth picture along the card's outer edges.
constexpr double kSawtooth = 5;

// Creates a label with font and colour and adds it to `parent`; the caller sets its frame later in
// setLayout.
std::shared_ptr<kit::Label> makeLabel(kit::View& parent, const kit::Font& font, const kit::Color& colour) {
    auto label = std::make_shared<kit::Label>();
    label->setFont(font);
    label->setTextColor(colour);
    parent.addSubview(label);
    return label;
}

// Lets the label shrink its font to fit the width, down to `minimumScale` of its size (0 leaves no
// lower bound).
std::shared_ptr<kit::Label> shrinking(std::shared_ptr<kit::Label> label, double minimumScale = 0) {
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(minimumScale);
    return label;
}

// A null `name` leaves the picture empty; the status stamp gets its image per coupon.
std::shared_ptr<kit::ImageView> makePicture(kit::View& parent, const char* name) {
    auto picture = std::make_shared<kit::ImageView>();
    if (name) picture->setImage(packageImage(name));
    parent.addSubview(picture);
    return picture;
}

// An empty holder view; placeDashLine draws the dashes into it as subviews.
std::shared_ptr<kit::View> makeDashLine(kit::View& parent) {
    auto line = std::make_shared<kit::View>();
    parent.addSubview(line);
    return line;
}

// The dashes are drawn for the size the line has when they are drawn: a line that changes its
// width is drawn again, so its dashes run its whole length.
void placeDashLine(kit::View& line, const kit::Rect& frame, const kit::Color& colour) {
    // An unchanged frame keeps its dashes, so repeated layout passes do not redraw them.
    if (line.frame() == frame) return;
    line.setFrame(frame);
    // Iterates over a copy of the subview list, because removing a subview changes the live list.
    for (auto& dashes : std::vector(line.subviews())) dashes->removeFromSuperview();
    dl_DrawDashLineWithLineLength(line, 2, 2, colour);
}

// Picture of the stamp for a status other than 0; none for a status without one.
const char* stampOf(long long status) {
    switch (status) {
        case CouponModel::InUse:
            return "coupon_using";
        case CouponModel::Used:
            return "coupon_used";
        case CouponModel::Expired:
            return "coupon_expired";
        default:
            return nullptr;
    }
}

}  // namespace

// Selection is off, so tapping a row does not highlight it.
CouponCell::CouponCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kCellGrey);
    contentView()->setBackgroundColor(kCellGrey);

    // The card's two halves and its decorations all sit in bgView_, so setLayout can place them in
    // card coordinates.
    bgView_ = std::make_shared<kit::View>();
    contentView()->addSubview(bgView_);
    contentBGView_ = std::make_shared<kit::View>();
    expireBGView_ = std::make_shared<kit::View>();
    expireBGView_->setBackgroundColor(kit::Color::whiteColor());
    bgView_->addSubview(contentBGView_);
    bgView_->addSubview(expireBGView_);

    auto white = kit::Color::whiteColor();
    titleLabel_ = shrinking(makeLabel(*contentBGView_, kit::Font::boldSystemFont(12), white));
    contentLabel_ = shrinking(makeLabel(*contentBGView_, kit::Font::systemFont(10), white), 0.5);
    // Zero lines lets the description wrap onto as many lines as its frame holds, shrinking to
    // half size at most.
    contentLabel_->setNumberOfLines(0);
    activityDomain_ = shrinking(makeLabel(*contentBGView_, kit::Font::systemFont(10), white));
    activityDomain_->setNumberOfLines(2);
    priceLabel_ = makeLabel(*contentBGView_, kit::Font::boldSystemFont(25), white);
    leftSawtooth_ = makePicture(*contentBGView_, "left_sawtooth");
    whiteDashLine_ = makeDashLine(*contentBGView_);
    remainDayImage_ = makePicture(*contentBGView_, "coupon_remain_paopao");
    // The days-left text sits inside the bubble picture, so it moves and hides with it.
    remainDayLabel_ = makeLabel(*remainDayImage_, kit::Font::boldSystemFont(11), kBubbleText);
    remainDayLabel_->setTextAlignment(kit::TextAlignment::Center);

    auto grey = kit::Color::gray();
    placeholderLabel_ = makeLabel(*expireBGView_, kit::Font::systemFont(11), grey);
    placeholderLabel_->setText(kValidityTitle);
    startDate_ = shrinking(makeLabel(*expireBGView_, kit::Font::systemFont(11), grey), 0.6);
    endDate_ = shrinking(makeLabel(*expireBGView_, kit::Font::systemFont(11), grey));
    // The validity title and both dates are centred across the right part.
    for (auto& label : {placeholderLabel_, startDate_, endDate_})
        label->setTextAlignment(kit::TextAlignment::Center);
    usingButton_ = std::make_shared<kit::Button>();
    usingButton_->setTitle(kUseTitle);
    usingButton_->setTitleFont(kit::Font::systemFont(11));
    usingButton_->setBackgroundColor(white);
    // The lambda captures the raw `this`; the button belongs to the cell, so it cannot outlive it.
    usingButton_->addTarget(kit::ControlEvent::TouchUpInside,
                            [this](kit::Control&) { usingCurrentCoupon(); });
    expireBGView_->addSubview(usingButton_);
    rightSawtooth_ = makePicture(*expireBGView_, "right_sawtooth");

    // The grey dash line and the stamp belong to bgView_, not to either half, so they can cross
    // the boundary between the halves.
    grayDashLine_ = makeDashLine(*bgView_);
    statusImage_ = makePicture(*bgView_, nullptr);
}

void CouponCell::setLayoutWithModel(const CouponModel& model) {
    // Reads the button's visibility as the owner set it before this call: the grey line hides
    // together with the button.
    grayDashLine_->setHidden(usingButton_->isHidden());
    // A missing ticket_price shows only "¥".
    priceLabel_->setText(kit::format("¥%@", model.ticket_price.value_or("")));
    // Layout runs after the price text is set, because setLayout sizes the price label to its text
    // and places the title after it.
    setLayout();
    titleLabel_->setText(model.act_name);
    activityDomain_->setText(kit::format("使用区域:%@", model.notes));
    contentLabel_->setText(kit::format("活动说明:%@", model.act_desc));
    contentBGView_->setBackgroundColor(model.cellBackGroundColor);

    // Any status other than Usable disables the button and shows a stamp instead of the days-left
    // bubble.
    long long status = model.statusCode();
    bool usable = status == CouponModel::Usable;
    usingButton_->setEnabled(usable);
    usingButton_->setTitleColor(usable ? kUseRed : kit::Color::lightGray());
    // Normal-state colour follows usability, and the disabled state always shows light grey.
    usingButton_->setTitleColor(kit::Color::lightGray(), kit::ControlState::Disabled);
    startDate_->setText(model.start_date);
    endDate_->setText(model.end_date);
    // The text is set for every coupon, but only usable coupons may show the bubble.
    remainDayLabel_->setText(kit::format("%lld天后过期", static_cast<long long>(model.remainDay)));

    if (usable) {
        statusImage_->setHidden(true);
        // Bubble only for 1 to 3 days left: remainDay 0 or 4 hides it.
        remainDayImage_->setHidden(model.remainDay < 1 || model.remainDay > 3);
        return;
    }
    // Unusable coupons never show the bubble, even with few days left.
    remainDayImage_->setHidden(true);
    statusImage_->setHidden(false);
    // A status without a stamp of its own shows none rather than the last coupon's.
    const char* stamp = stampOf(status);
    statusImage_->setImage(stamp ? packageImage(stamp) : kit::Image());
}

// Example, bounds 375×110: the card is 335×100 at cardX(),5; left part 223.3 wide, right part
// 111.7.
void CouponCell::setLayout() {
    auto size = bounds().size;
    double cardWidth = size.width - 40, cardHeight = size.height - 10;
    bgView_->setFrame({cardX(), 5, cardWidth, cardHeight});
    double leftWidth = cardWidth * 2 / 3;
    contentBGView_->setFrame({0, 0, leftWidth, cardHeight});
    leftSawtooth_->setFrame({0, 0, kSawtooth, cardHeight});

    // The label is first sized to its text, then moved to 10,10 keeping that size.
    priceLabel_->sizeToFit();
    auto price = priceLabel_->frame();
    priceLabel_->setFrame({10, 10, price.size.width, price.size.height});
    price = priceLabel_->frame();
    double titleX = price.maxX() + 3;
    // The title's bottom lines up with the price's bottom; its width clamps at 0 when the price is
    // very wide.
    titleLabel_->setFrame({titleX, price.maxY() - 20, std::max(0.0, leftWidth - titleX), 20});

    // The area, the white dash line and the description start at the price's left edge and span
    // the rest of the left part.
    double areaWidth = leftWidth - price.minX();
    activityDomain_->setFrame({price.minX(), price.maxY(), areaWidth, 25});
    double dashY = activityDomain_->frame().maxY();
    placeDashLine(*whiteDashLine_, {price.minX(), dashY, areaWidth - 10, 1}, kit::Color::whiteColor());
    // The description starts at the dash line's y and fills to the card bottom, or gets height 0
    // when the dash is lower.
    contentLabel_->setFrame({price.minX(), dashY, areaWidth - 10, std::max(0.0, cardHeight - dashY)});

    double rightWidth = cardWidth - leftWidth;
    expireBGView_->setFrame({leftWidth, 0, rightWidth, cardHeight});
    rightSawtooth_->setFrame({rightWidth - kSawtooth, 0, kSawtooth, cardHeight});
    // With the button hidden, the 50-high validity block is centred: card height 100 gives y 25.
    // Otherwise it sits at the top, y 10.
    double validityY = usingButton_->isHidden() ? (cardHeight - 50) / 2 : 10;
    placeholderLabel_->setFrame({0, validityY, rightWidth, 18});
    startDate_->setFrame({0, validityY + 18, rightWidth, 16});
    endDate_->setFrame({0, validityY + 34, rightWidth, 16});

    // The grey dash uses the same y as the white one, inset 10 on each side within the right part,
    // in bgView_ coordinates.
    placeDashLine(*grayDashLine_, {leftWidth + 10, dashY, rightWidth - 20, 1}, kDashGrey);
    // The button fills the right part below the dash line down to the card's bottom.
    usingButton_->setFrame({0, dashY + 1, rightWidth, std::max(0.0, cardHeight - dashY - 1)});

    // The stamp starts 35 left of the halves' boundary, so it straddles both halves.
    statusImage_->setFrame({leftWidth - 35, 14, 60, 48.5});
    // The bubble sits at 40% of the left part's width, near the card's top.
    remainDayImage_->setFrame({leftWidth * 0.4, 2, 76, 24});
    remainDayLabel_->setFrame({0, 0, 76, 16});
}

void CouponCell::layoutSubviews() {
    // The base class lays out first, then the card is rebuilt for the new bounds.
    kit::TableViewCell::layoutSubviews();
    setLayout();
}

void CouponCell::usingCurrentCoupon() {
    // Only posts HomePageAsked on the default center; whatever observes it does the navigation.
    kit::NotificationCenter::defaultCenter().post(HomePageAsked{});
}

}  // namespace qb
