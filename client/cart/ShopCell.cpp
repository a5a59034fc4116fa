/*
 * Builds the shop header row once and fills it for each cart. loadData sets the shop name, fits
 * its width and moves the arrow after it; the delete button reports the loaded cart to the
 * delegate.
 */
#include "client/cart/ShopCell.h"

#include <algorithm>

#include "client/cart/CartLook.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kNameLeft = 32;
constexpr double kArrow = 14;
// The name leaves this much of the screen to the icon, the arrow and "删除".
constexpr double kNameInset = 130;

}  // namespace

ShopCell::ShopCell() {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Clipping is what hides the orange bar below the first 35 points unless the table gives the
    // row 70.
    setClipsToBounds(true);
    double w = kit::Screen::main().bounds().width();
    auto top = std::make_shared<kit::View>(kit::Rect(0, 0, w, kHeight));
    top->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(top);

    auto house = std::make_shared<kit::ImageView>(kit::Rect(10, 10, 15, 15));
    house->setImage(packageImage("店铺name"));
    top->addSubview(house);
    nameLabel_ = std::make_shared<kit::Label>(kit::Rect(kNameLeft, 0, 0, kHeight));
    nameLabel_->setFont(kit::Font::systemFont(15));
    top->addSubview(nameLabel_);
    // (35 − 14) / 2 = 10.5 centres the arrow vertically; it starts at the name's left edge until
    // loadData moves it.
    arrow_ = std::make_shared<kit::ImageView>(kit::Rect(kNameLeft, (kHeight - kArrow) / 2, kArrow, kArrow));
    arrow_->setImage(packageImage("me_arrow"));
    top->addSubview(arrow_);

    deleteButton_ = std::make_shared<kit::Button>(kit::Rect(w - 60, 0, 50, kHeight));
    deleteButton_->setTitle(kDeleteTitle);
    deleteButton_->setTitleColor(kit::Color::gray());
    deleteButton_->setTitleFont(kit::Font::systemFont(14));
    // The button is the row's own subview: it never outlives it.
    deleteButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        if (auto delegate = delegate_.lock(); delegate && model_) delegate->deleteShopCar(model_);
    });
    top->addSubview(deleteButton_);

    auto bar = std::make_shared<kit::Label>(kit::Rect(0, kHeight + 1, w, kHeight));
    bar->setBackgroundColor(colorWithHexString("#ffb642"));
    bar->setTextColor(kit::Color::whiteColor());
    bar->setFont(kit::Font::systemFont(14));
    // The leading spaces indent the caption from the bar's left edge.
    bar->setText(std::string("   ") + kActivityCaption);
    contentView()->addSubview(bar);
}

void ShopCell::loadData(const std::shared_ptr<ShopCarModel>& model) {
    model_ = model;
    // model must be non-null, since it is dereferenced here.
    nameLabel_->setText(model->shop_name);
    double maxWidth = kit::Screen::main().bounds().width() - kNameInset;
    // Example: on a 375-point screen the name may take up to 245 points; a name measuring 300 is
    // cut to 245, and the arrow goes to 32 + 245 + 2 = 279.
    setWidth(*nameLabel_, std::min(nameLabel_->sizeThatFits({maxWidth, kHeight}).width, maxWidth));
    setX(*arrow_, right(*nameLabel_) + 2);
}

}  // namespace qb
