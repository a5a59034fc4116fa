#include "client/cart/CouponCell.h"

#include "client/cart/CartLook.h"
#include "client/core/ServerValue.h"
#include "client/ui/DashLine.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"

namespace qb {

namespace {

constexpr double kSawtooth = 5;
constexpr double kAreaHeight = 25;
const kit::Color kUseRed = kit::Color::rgb255(251, 32, 53);
const kit::Color kDashGrey = kit::Color::rgb255(193, 193, 193);

std::shared_ptr<kit::Label> makeLabel(kit::View& parent, const kit::Font& font, const kit::Color& color,
                                      kit::TextAlignment alignment = kit::TextAlignment::Left) {
    auto label = std::make_shared<kit::Label>();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    parent.addSubview(label);
    return label;
}

std::shared_ptr<kit::ImageView> makeImage(kit::View& parent, const char* name) {
    auto image = std::make_shared<kit::ImageView>();
    if (name) image->setImage(packageImage(name));
    parent.addSubview(image);
    return image;
}

// The dashes of the view drawn again for its current width.
void redrawDashes(kit::View& view, const kit::Color& color) {
    for (auto subviews = view.subviews(); auto& dash : subviews) dash->removeFromSuperview();
    dl_DrawDashLineWithLineLength(view, 2, 2, color);
}

std::shared_ptr<kit::View> makeView(kit::View& parent) {
    auto view = std::make_shared<kit::View>();
    parent.addSubview(view);
    return view;
}

}  // namespace

CouponCell::CouponCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(CartLook::pageGrey());
    contentView()->setBackgroundColor(CartLook::pageGrey());
    bgView_ = makeView(*contentView());
    contentBGView_ = makeView(*bgView_);
    expireBGView_ = makeView(*bgView_);
    expireBGView_->setBackgroundColor(kit::Color::whiteColor());
    grayDashLine_ = makeView(*bgView_);
    statusImage_ = makeImage(*bgView_, nullptr);

    auto white = kit::Color::whiteColor();
    titleLabel_ = makeLabel(*contentBGView_, kit::Font::boldSystemFont(12), white);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    contentLabel_ = makeLabel(*contentBGView_, kit::Font::systemFont(10), white);
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setAdjustsFontSizeToFitWidth(true);
    contentLabel_->setMinimumScaleFactor(0.5);
    activityDomain_ = makeLabel(*contentBGView_, kit::Font::systemFont(10), white);
    activityDomain_->setNumberOfLines(2);
    activityDomain_->setAdjustsFontSizeToFitWidth(true);
    priceLabel_ = makeLabel(*contentBGView_, kit::Font::boldSystemFont(25), white);
    leftSawtooth_ = makeImage(*contentBGView_, "left_sawtooth");
    whiteDashLine_ = makeView(*contentBGView_);
    remainDayImage_ = makeImage(*contentBGView_, "coupon_remain_paopao");
    remainDayLabel_ = makeLabel(*remainDayImage_, kit::Font::boldSystemFont(11), kit::Color::rgb255(253, 194, 40),
                                kit::TextAlignment::Center);

    auto grey = kit::Color::gray();
    placeholderLabel_ = makeLabel(*expireBGView_, kit::Font::systemFont(11), grey, kit::TextAlignment::Center);
    placeholderLabel_->setText(kValidityCaption);
    startDate_ = makeLabel(*expireBGView_, kit::Font::systemFont(11), grey, kit::TextAlignment::Center);
    startDate_->setAdjustsFontSizeToFitWidth(true);
    startDate_->setMinimumScaleFactor(0.6);
    endDate_ = makeLabel(*expireBGView_, kit::Font::systemFont(11), grey, kit::TextAlignment::Center);
    endDate_->setAdjustsFontSizeToFitWidth(true);
    usingButton_ = std::make_shared<kit::Button>();
    usingButton_->setTitle(kUseTitle);
    usingButton_->setTitleFont(kit::Font::systemFont(11));
    usingButton_->setBackgroundColor(white);
    // The button is the cell's own subview: it never outlives it.
    usingButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { usingCurrentCoupon(); });
    expireBGView_->addSubview(usingButton_);
    rightSawtooth_ = makeImage(*expireBGView_, "right_sawtooth");
}

void CouponCell::usingCurrentCoupon() {
    kit::NotificationCenter::defaultCenter().post("ToHomePageCon");
}

void CouponCell::setLayout() {
    auto size = bounds().size;
    bgView_->setFrame({cardLeft(), 5, size.width - 40, size.height - 10});
    double cardWidth = width(*bgView_), cardHeight = qb::height(*bgView_);
    double leftWidth = cardWidth * 2 / 3;
    contentBGView_->setFrame({0, 0, leftWidth, cardHeight});
    leftSawtooth_->setFrame({0, 0, kSawtooth, cardHeight});

    priceLabel_->setFrame({10, 10, 0, 0});
    priceLabel_->sizeToFit();
    titleLabel_->setFrame({right(*priceLabel_) + 3, bottom(*priceLabel_) - 20, leftWidth - right(*priceLabel_) - 3, 20});
    activityDomain_->setFrame({10, bottom(*priceLabel_), leftWidth - 10, kAreaHeight});
    double dashY = bottom(*activityDomain_);
    whiteDashLine_->setFrame({10, dashY, leftWidth - 20, 1});
    redrawDashes(*whiteDashLine_, kit::Color::whiteColor());
    contentLabel_->setFrame({10, dashY, leftWidth - 20, cardHeight - dashY});

    expireBGView_->setFrame({leftWidth, 0, cardWidth - leftWidth, cardHeight});
    double rightWidth = width(*expireBGView_);
    rightSawtooth_->setFrame({rightWidth - kSawtooth, 0, kSawtooth, cardHeight});
    double captionY = usingButton_->isHidden() ? (cardHeight - 50) / 2 : 10;
    placeholderLabel_->setFrame({0, captionY, rightWidth, 18});
    startDate_->setFrame({0, bottom(*placeholderLabel_), rightWidth, 16});
    endDate_->setFrame({0, bottom(*startDate_), rightWidth, 16});
    grayDashLine_->setFrame({leftWidth + 10, dashY, rightWidth - 20, 1});
    redrawDashes(*grayDashLine_, kDashGrey);
    usingButton_->setFrame({0, dashY + 1, rightWidth - kSawtooth, cardHeight - dashY - 1});

    statusImage_->setFrame({leftWidth - 35, 14, 60, 48.5});
    remainDayImage_->setFrame({leftWidth * 0.4, 2, 76, 24});
    remainDayLabel_->setFrame({0, 2, 76, 16});
}

void CouponCell::setLayoutWithModel(const std::shared_ptr<CouponModel>& model) {
    grayDashLine_->setHidden(usingButton_->isHidden());
    priceLabel_->setText("¥" + ServerValue::text(model->ticket_price));
    setLayout();
    titleLabel_->setText(ServerValue::text(model->act_name));
    activityDomain_->setText("使用区域:" + ServerValue::text(model->notes));
    contentLabel_->setText("活动说明:" + ServerValue::text(model->act_desc));
    contentBGView_->setBackgroundColor(model->cellBackGroundColor);
    bool usable = model->statusCode() == CouponModel::Usable;
    usingButton_->setEnabled(usable);
    usingButton_->setTitleColor(usable ? kUseRed : kit::Color::lightGray());
    startDate_->setText(ServerValue::text(model->start_date));
    endDate_->setText(ServerValue::text(model->end_date));
    remainDayLabel_->setText(std::to_string(model->remainDay) + "天后过期");
    showStatus(*model);
}

// A coupon of an unknown non-zero state shows no stamp rather than a former coupon's.
void CouponCell::showStatus(const CouponModel& model) {
    static const char* const kStamps[] = {nullptr, "coupon_using", "coupon_used", "coupon_expired"};
    auto status = model.statusCode();
    if (status == CouponModel::Usable) {
        statusImage_->setHidden(true);
        remainDayImage_->setHidden(model.remainDay < 1 || model.remainDay > 3);
        return;
    }
    remainDayImage_->setHidden(true);
    bool known = status > 0 && status <= CouponModel::Expired;
    statusImage_->setHidden(!known);
    if (known) statusImage_->setImage(packageImage(kStamps[status]));
}

}  // namespace qb
