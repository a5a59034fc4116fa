/*
 * Builds the goods tile once from its frame's width: a square picture with its badge and
 * restocking mark, then a white panel of labels under it. loadData stores the item and then runs
 * showListPrice, showActivities and showRestocking in that order, each placing its labels against
 * ones already placed. The picture tap and the add button reach the page only through the weak
 * delegate. The add button hands the page a copy of the picture that sits exactly over the
 * original.
 */
#include "client/catalog/GoodCell.h"

#include <algorithm>
#include <initializer_list>

#include "client/core/ShowHUD.h"
#include "client/core/Tools.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "client/ui/SmallScreen.h"
#include "kit/base/Format.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

// Shown for three seconds when the add button is pressed on an item that is out of stock.
const char* const kRestockingToast = "补货中 敬请期待";
constexpr double kActivityHeight = 15;
constexpr double kActivityGap = 5;
// The second activity label's widest on the small screens (640 x 960 and 640 x 1136 pixels).
constexpr double kSmallScreenActivityWidth = 75;

std::shared_ptr<kit::Label> makeLabel(const kit::Rect& frame, double fontSize, const char* color) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(kit::Font::systemFont(fontSize));
    label->setTextColor(colorWithHexString(color));
    return label;
}

// An activity name with a blank on each side, placed at `origin` and sized to fit.
void showActivity(kit::Label& label, const std::string& name, kit::Point origin, double height) {
    label.setFrame({origin.x, origin.y, 500, height});
    label.setText(kit::format(" %@ ", name));
    label.setHidden(false);
    label.sizeToFit();
}

}  // namespace

// Everything below is sized from the frame, so tiles made with different widths lay themselves out
// to match.
GoodCell::GoodCell(const kit::Rect& frame) : kit::CollectionViewCell(frame) {
    setBorderWidth(*this, 1);
    setBorderColor(*this, colorWithHexString("dddddd"));
    double width = frame.width();
    buildPicture(width);
    buildInfoPanel(width);
    // The add button sits at the bottom right: 60 by 40, with its top 50 points above the tile's
    // bottom.
    addButton_ = std::make_shared<kit::Button>(kit::Rect(width - 60, frame.height() - 50, 60, 40));
    addButton_->setImage(packageImage("addGood"));
    addButton_->setTag(kAddButtonTag);
    addButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { ButtonEvent(); });
    contentView()->addSubview(addButton_);
}

void GoodCell::buildPicture(double width) {
    picture_ = std::make_shared<kit::ImageView>(kit::Rect(0, 0, width, width));
    picture_->setBackgroundColor(kit::Color::whiteColor());
    picture_->setContentMode(kit::ContentMode::ScaleAspectFit);
    // Interaction is enabled so the tap recognizer on the picture can fire.
    picture_->setUserInteractionEnabled(true);
    picture_->addGestureRecognizer(
        std::make_shared<kit::TapGestureRecognizer>([this](auto&) { tapEvent(); }));
    cornerBadge_ = std::make_shared<kit::ImageView>(kit::Rect(10, 10, 30, 25));
    cornerBadge_->setContentMode(kit::ContentMode::ScaleAspectFit);
    picture_->addSubview(cornerBadge_);
    // The restocking mark has an empty frame until showRestocking places it.
    restockingLabel_ = makeLabel({}, 10, "ffffff");
    restockingLabel_->setText("补货中");
    restockingLabel_->setTextAlignment(kit::TextAlignment::Center);
    restockingLabel_->setBackgroundColor(colorWithHexString("39ac69"));
    setCornerRadius(*restockingLabel_, 5);
    picture_->addSubview(restockingLabel_);
    contentView()->addSubview(picture_);
}

void GoodCell::buildInfoPanel(double width) {
    // The panel starts at y = width, right under the square picture.
    infoPanel_ = std::make_shared<kit::View>(kit::Rect(0, width, width, kInfoPanelHeight));
    infoPanel_->setBackgroundColor(kit::Color::whiteColor());
    infoPanel_->setTag(kInfoPanelTag);
    nameLabel_ = makeLabel({10, 10, width - 20, 20}, 14, "333333");
    // Both activity labels start with zero width and stay that way until showActivity sizes them
    // to their text.
    actLabel_ = makeLabel({10, 30, 0, kActivityHeight}, 10, "ffffff");
    actLabel_->setTextAlignment(kit::TextAlignment::Center);
    actLabel_->setBackgroundColor(colorWithHexString("ff3146"));
    setCornerRadius(*actLabel_, 5);
    secondActLabel_ = makeLabel({kActivityGap, 30, 0, kActivityHeight}, 10, "ff0000");
    secondActLabel_->setTextAlignment(kit::TextAlignment::Center);
    setBorderWidth(*secondActLabel_, 1);
    setBorderColor(*secondActLabel_, kit::Color::red());
    setCornerRadius(*secondActLabel_, kActivityHeight / 2 - 3);
    weightLabel_ = makeLabel({10, 45, width - 20, 20}, 12, "666666");
    priceLabel_ = makeLabel({10, 65, width - 20, 20}, 14, "ff3146");
    originalPriceLabel_ = makeLabel({10, 85, width - 20, 20}, 14, "9A9A9A");
    strikeLine_ = Tools::createLine();
    strikeLine_->setBackgroundColor(colorWithHexString("666666"));
    setX(*strikeLine_, x(*originalPriceLabel_));
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             nameLabel_, actLabel_, secondActLabel_, weightLabel_, priceLabel_, originalPriceLabel_,
             strikeLine_})
        infoPanel_->addSubview(view);
    contentView()->addSubview(infoPanel_);
}

// The order matters: showRestocking takes its height from actLabel, which showActivities may
// already have resized.
void GoodCell::loadData(const std::shared_ptr<Goods>& good) {
    good_ = good;
    kit::RemoteImage::setImage(picture_, good->goods_pic, packageImage("默认图片"));
    std::string name = good->goods_name;
    // A pungency is appended in brackets after the name; with none, the name stands alone.
    if (good->goods_pungent.isNonEmptyText()) name += kit::format("(%@)", good->goods_pungent.text);
    nameLabel_->setText(name);
    std::string weight;
    if (good->goods_weight.isNonEmptyText()) weight = good->goods_weight.text;
    // The weight and unit are joined with "/", so a unit alone shows as "/" followed by the unit.
    if (good->goods_unit.isNonEmptyText()) weight += kit::format("/%@", good->goods_unit.text);
    weightLabel_->setText(weight);
    // The badge shows only for goods_type below 1; otherwise it is cleared so a reused tile drops
    // the old one.
    cornerBadge_->setImage(good->goods_type < 1 ? packageImage("spjb") : kit::Image{});
    priceLabel_->setText("￥" + good->goods_price.text);
    showListPrice();
    showActivities();
    showRestocking();
}

void GoodCell::showListPrice() {
    // The list price goes right under the price and is sized to its text, and the strike line
    // crosses its vertical middle at the same width.
    originalPriceLabel_->setFrame({10, bottom(*priceLabel_), width(*priceLabel_), 20});
    originalPriceLabel_->setText("￥" + good_->goods_original_price.text);
    originalPriceLabel_->sizeToFit();
    strikeLine_->setFrame({x(*originalPriceLabel_), centerY(*originalPriceLabel_),
                           width(*originalPriceLabel_), height(*strikeLine_)});
    // The struck list price shows only when it is higher: a list price of 12.0 against a price of
    // 9.9 shows it, while an equal price hides it.
    bool cheaper = good_->goods_original_price.value > good_->goods_price.value;
    originalPriceLabel_->setHidden(!cheaper);
    strikeLine_->setHidden(!cheaper);
}

void GoodCell::showActivities() {
    if (!good_->act_name.isNonEmptyText()) {
        actLabel_->setHidden(true);
        secondActLabel_->setHidden(true);
        return;
    }
    // With no activity, both labels are hidden, because a second activity is never shown on its
    // own.
    showActivity(*actLabel_, good_->act_name.text, {10, bottom(*nameLabel_)}, kActivityHeight);
    if (!good_->secondary_names.isNonEmptyText()) {
        secondActLabel_->setHidden(true);
        return;
    }
    // The second activity sits 5 points right of the first, at the first one's y position and
    // height.
    showActivity(*secondActLabel_, good_->secondary_names.text,
                 {right(*actLabel_) + kActivityGap, y(*actLabel_)}, height(*actLabel_));
    // On small screens the second label is capped at 75 points wide and is never widened.
    if (isSmallScreen())
        setWidth(*secondActLabel_, std::min(width(*secondActLabel_), kSmallScreenActivityWidth));
}

void GoodCell::showRestocking() {
    // The mark sits 50 points in from the picture's right edge and 25 up from its bottom, and is
    // 40 wide.
    restockingLabel_->setFrame({right(*picture_) - 50, bottom(*picture_) - 25, 40, height(*actLabel_)});
    bool restocking = good_->goods_stockout != 0;
    restockingLabel_->setHidden(!restocking);
    addButton_->setImage(packageImage(restocking ? "JIA" : "addGood"));
}

void GoodCell::tapEvent() {
    if (auto delegate = delegate_.lock(); delegate && good_) delegate->showGoodDetail(good_);
}

void GoodCell::ButtonEvent() {
    if (!good_) return;
    if (good_->goods_stockout != 0) {
        ShowHUD::showOnlyCustomInfoWithString(kRestockingToast, nullptr, 3.0, ShowHUD::shellHostView());
        return;
    }
    // The copy takes the picture's frame inside contentView, so it starts exactly over the picture
    // before the page moves it.
    auto copy = std::make_shared<kit::ImageView>(picture_->frame());
    copy->setImage(picture_->image());
    copy->setContentMode(kit::ContentMode::ScaleAspectFit);
    setCornerRadius(*copy, 5);
    contentView()->addSubview(copy);
    if (auto delegate = delegate_.lock()) delegate->addGood(good_, copy);
}

}  // namespace qb
