#include "client/location/AddressHeaderView.h"

#include "kit/gfx/Font.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/Screen.h"

namespace qb {

// The bar's own coordinates start at the top of the status bar it covers: the header sits in the
// 44 points below it, beside the bar's items.
AddressHeaderView::AddressHeaderView()
    : kit::View(kit::Rect(60, kit::NavigationBar::kStatusBarHeight,
                          kit::Screen::main().bounds().width() - 120, 44)),
      bu_(std::make_shared<kit::Button>(bounds())) {
    bu_->titleLabel().setFont(kit::Font::systemFont(14));
    bu_->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    addSubview(bu_);
}

std::shared_ptr<AddressHeaderView> AddressHeaderView::initWithFrame(const kit::Rect&) {
    auto header = std::make_shared<AddressHeaderView>();
    header->setTitleString(kInitialText);
    return header;
}

void AddressHeaderView::setTitleString(const std::string& text) {
    bu_->setTitle(kPrefix + text + kSuffix);
}

void AddressHeaderView::addtarget(std::function<void()> action) {
    bu_->addTarget(kit::ControlEvent::TouchUpInside,
                   [action = std::move(action)](kit::Control&) { action(); });
}

}  // namespace qb
