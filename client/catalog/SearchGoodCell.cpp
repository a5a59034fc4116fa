/*
 * Builds the search-page goods tile, which adds a shop-name strip to GoodCell only when its frame
 * has the height the global search page uses. The strip's button calls toShopDetail, which passes
 * the shown item to the weakly held delegated. loadData fills the strip's label when the strip
 * exists.
 */
#include "client/catalog/SearchGoodCell.h"

#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kStripHeight = 20;

}  // namespace

SearchGoodCell::SearchGoodCell(const kit::Rect& frame) : GoodCell(frame) {
    // This is an exact comparison with sizeForItem's height: a 375-wide screen gives 187.5 + 110 =
    // 297.5.
    if (frame.height() == kit::Screen::main().bounds().width() / 2 + kShopStripExtra) addShopStrip(frame);
}

void SearchGoodCell::addShopStrip(const kit::Rect& frame) {
    double c = frame.width(), d = frame.height();
    // The strip is inset 5 on each side, and its bottom is 5 above the tile's bottom.
    shopStrip_ = std::make_shared<kit::View>(kit::Rect(5, d - 25, c - 10, kStripHeight));
    shopStrip_->setBackgroundColor(colorWithHexString("F7F7F7"));
    auto icon = std::make_shared<kit::ImageView>(kit::Rect(5, 2.5, 15, 15));
    icon->setImage(packageImage("店铺name"));
    icon->setContentMode(kit::ContentMode::ScaleAspectFit);
    shopNameLabel_ = std::make_shared<kit::Label>(kit::Rect(25, 0, c - 40, kStripHeight));
    shopNameLabel_->setFont(kit::Font::systemFont(12));
    shopNameLabel_->setTextColor(colorWithHexString("666666"));
    // A clear button over the name label's frame takes the tap that opens the shop.
    auto button = std::make_shared<kit::Button>(shopNameLabel_->frame());
    button->setBackgroundColor(kit::Color::clear());
    button->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { toShopDetail(); });
    shopStrip_->addSubview(icon);
    shopStrip_->addSubview(shopNameLabel_);
    shopStrip_->addSubview(button);
    contentView()->addSubview(shopStrip_);

    // The info panel grows by the strip's height and the add button moves up by the same amount.
    // The add button is then hidden, so a strip tile has no add button.
    setHeight(*infoPanel(), height(*infoPanel()) + kStripHeight);
    setY(*addButton(), y(*addButton()) - kStripHeight);
    addButton()->setHidden(true);
}

void SearchGoodCell::loadData(const std::shared_ptr<Goods>& good) {
    GoodCell::loadData(good);
    // A tile without the strip has no label, so only the base data is loaded.
    if (shopNameLabel_) shopNameLabel_->setText(good->shop_name);
}

void SearchGoodCell::toShopDetail() {
    // Nothing happens when no delegated is alive or when the tile has no item.
    if (auto delegated = delegated_.lock(); delegated && good()) delegated->toShopDetail(good());
}

}  // namespace qb
