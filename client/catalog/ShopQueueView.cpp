/*
 * Builds the home page's strip of shop tiles. loadData replaces every subview with one tile per
 * shop, or with a single empty picture when there are none, and sizes the scroll content to match.
 * Each tile's picture carries kFirstTileTag plus its index. A tap maps that tag back into
 * dataArray_ through tapEvent, which either shows the pick-up notice over the tab shell or passes
 * the shop to the block.
 */
#include "client/catalog/ShopQueueView.h"

#include "client/catalog/ShopScoreView.h"
#include "client/core/RegistryNames.h"
#include "client/core/ShowHUD.h"
#include "client/core/WeakDictionary.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/ViewController.h"

namespace qb {

namespace {

constexpr double kGap = 15;

double tileWidth() {
    // Tiles are 135 wide on a 1242×2208 screen mode and 120 on every other.
    return kit::Screen::main().currentModeSize() == kit::Size{1242, 2208} ? 135 : 120;
}

}  // namespace

ShopQueueView::ShopQueueView()
    : kit::ScrollView(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
}

// The frame is ignored: the default constructor already sizes the strip to the screen width and
// kHeight.
std::shared_ptr<ShopQueueView> ShopQueueView::initWithFrame(const kit::Rect&) {
    return std::make_shared<ShopQueueView>();
}

void ShopQueueView::loadData(std::vector<std::shared_ptr<ShopModel>> shops) {
    // The same shops again (the page reloaded without news): their tiles stand as they are.
    if (!shops.empty() && shops == dataArray_) return;
    // The loop runs over a local copy of the subviews, so removing each view does not disturb the
    // iteration.
    for (auto subviews = this->subviews(); auto& view : subviews) view->removeFromSuperview();
    dataArray_ = std::move(shops);
    // With no shops, scrolling is off and the content is exactly the visible bounds.
    setScrollEnabled(!dataArray_.empty());
    if (!dataArray_.empty()) return createViewWith(dataArray_);
    setContentSize(bounds().size);
    auto empty = std::make_shared<kit::ImageView>(bounds());
    empty->setContentMode(kit::ContentMode::ScaleAspectFit);
    empty->setImage(packageImage(kEmptyPicture));
    addSubview(empty);
}

void ShopQueueView::createViewWith(const std::vector<std::shared_ptr<ShopModel>>& shops) {
    double width = tileWidth();
    for (std::size_t i = 0; i < shops.size(); ++i) addSubview(tileFor(*shops[i], int(i), width));
    // For example, three tiles of width 120 give a content width of 3 × 135 + 15 = 420.
    setContentSize({(width + kGap) * double(shops.size()) + kGap, 10});
}

std::shared_ptr<kit::View> ShopQueueView::tileFor(const ShopModel& shop, int index, double width) {
    auto tile =
        std::make_shared<kit::View>(kit::Rect((width + kGap) * index + kGap, kGap, width, kHeight - kGap));
    auto picture = std::make_shared<kit::ImageView>(kit::Rect(0, 0, width, 100));
    setBorderWidth(*picture, 1);
    setBorderColor(*picture, colorWithHexString("ededed"));
    picture->setContentMode(kit::ContentMode::ScaleAspectFill);
    setCornerRadius(*picture, 5);
    picture->setBackgroundColor(colorWithHexString("f2f2f2"));
    picture->setTag(kFirstTileTag + index);
    picture->setUserInteractionEnabled(true);
    kit::RemoteImage::setImage(picture, shop.shop_avatar);
    // The recognizer captures the strip weakly, so the tiles it adds as subviews do not keep it
    // alive.
    std::weak_ptr<ShopQueueView> weak = sharedAs<ShopQueueView>();
    picture->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](auto& tap) {
        if (auto self = weak.lock()) self->tapEvent(tap.view()->tag());
    }));
    tile->addSubview(picture);
    // Only kind 1 (VIP) gets the corner mark.
    if (shop.kind() == ShopModel::kVipShop) {
        auto mark = std::make_shared<kit::ImageView>(kit::Rect(width - 34, 0, 34, 34));
        mark->setContentMode(kit::ContentMode::ScaleAspectFit);
        mark->setImage(packageImage("vip"));
        tile->addSubview(mark);
    }
    auto name = std::make_shared<kit::Label>(kit::Rect(0, 104, width, 30));
    name->setText(shop.shop_name);

    name->setFont(kit::Font::systemFont(14));
    name->setTextColor(kit::Color::gray());
    tile->addSubview(name);
    // The score view takes two thirds of the tile's width under the name.
    auto score = std::make_shared<ShopScoreView>(kit::Rect(0, 134, width * 2 / 3, 15));
    score->setScore(shop.score);
    tile->addSubview(score);
    return tile;
}

void ShopQueueView::tapEvent(int tag) {
    // A tag below kFirstTileTag wraps to a huge size_t, so the bound check below rejects it as
    // well as any index past the end.
    auto index = std::size_t(tag - kFirstTileTag);
    if (index >= dataArray_.size()) return;
    const auto& shop = dataArray_[index];
    if (shop->isPickUpPoint()) {
        auto shell = WeakDictionary::objectForKey<kit::ViewController>(kTabShellName);
        // The notice shows for 3 seconds on the tab shell's view, or with no view if the shell is
        // no longer registered.
        ShowHUD::showOnlyCustomInfoWithString(kPickUpOnlyText, nullptr, 3.0, shell ? shell->view() : nullptr);
        return;
    }
    // Without a block, a tap on another shop's tile does nothing.
    if (block_) block_(shop);
}

}  // namespace qb
