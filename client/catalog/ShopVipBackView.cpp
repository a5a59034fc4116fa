/*
 * Builds the row of three kind buttons, spaced evenly across the screen width, and keeps which one
 * is on. A tap and setIndex both go through buEvent. buEvent turns every button off, turns the
 * chosen one on, reports its index to the block and then records it as selected.
 */
#include "client/catalog/ShopVipBackView.h"

#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr const char* kTitles[ShopVipBackView::kButtonCount] = {"VIP店铺", "普通店铺", "代售点"};
constexpr double kButtonY = 10;
constexpr double kButtonHeight = 30;

double buttonWidth() {
    // Buttons are 110 wide when the screen's current mode is 1242×2208, and 90 wide otherwise.
    return kit::Screen::main().currentModeSize() == kit::Size{1242, 2208} ? 110 : 90;
}

}  // namespace

std::shared_ptr<ShopVipBackView> ShopVipBackView::initWithFrame(const kit::Rect&) {
    auto strip = std::make_shared<ShopVipBackView>();
    strip->build();
    return strip;
}

ShopVipBackView::ShopVipBackView()
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)) {
    setBackgroundColor(kit::Color::whiteColor());
}

void ShopVipBackView::build() {
    double w = buttonWidth();
    // Equal gaps at both ends and between buttons: on a 375-wide strip with 90-wide buttons the
    // gap is (375 − 270) / 4 = 26.25, so the buttons start at 26.25, 142.5 and 258.75.
    double gap = (bounds().width() - kButtonCount * w) / (kButtonCount + 1);
    // The buttons hold these actions and the strip holds the buttons, so the actions capture the
    // strip weakly. build runs after make_shared because it takes sharedAs of the strip.
    std::weak_ptr<ShopVipBackView> weak = sharedAs<ShopVipBackView>();
    for (int i = 0; i < kButtonCount; ++i) {
        auto button = std::make_shared<SonVIpBu>(kit::Rect(gap + i * (w + gap), kButtonY, w, kButtonHeight));
        button->setTag(kFirstTag + i);
        button->setTitle(kTitles[i]);
        button->setIsHight(false);
        button->setTitleFont(kit::Font::systemFont(12));
        kit::addAction(*button, kit::ControlEvent::TouchUpInside, [weak](SonVIpBu& sender) {
            if (auto strip = weak.lock()) strip->buEvent(sender);
        });
        addSubview(button);
        buttons_.push_back(button);
    }
    buttons_.front()->setIsHight(true);
    selectBu_ = buttons_.front();
}

void ShopVipBackView::buEvent(SonVIpBu& button) {
    for (auto& each : buttons_) each->setIsHight(false);
    button.setIsHight(true);
    // The block runs before selectBu_ changes, so during the block selectBu() still returns the
    // previous button.
    if (block_) block_(button.tag() - kFirstTag);
    selectBu_ = button.sharedAs<SonVIpBu>();
}

void ShopVipBackView::setIndex(int index) {
    // An out-of-range index selects nothing and calls no block.
    if (index < 0 || index >= kButtonCount) return;
    buEvent(*buttons_[std::size_t(index)]);
}

}  // namespace qb
