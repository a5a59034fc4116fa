/*
 * Builds a dimmed full-screen overlay holding a white, rounded panel: a top band with an icon and
 * caption, two separator lines, a wrapping label for the previous address, and two stacked
 * buttons. The constructor only builds the views; initWithFrame attaches the button actions, so a
 * prompt made by the bare constructor has buttons that do nothing. Keep removes the prompt; change
 * posts AddressChanged and then removes it.
 */
#include "client/location/ChangeAddressView.h"

#include "client/core/Tools.h"
#include "client/data/NotificationNames.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// Panel layout in points from the panel's top: separators at 50 and 160, the address label filling
// the 110 between them, and buttons starting 10 below the lower line.
constexpr double kPanelHeight = 300;
constexpr double kTopLine = 50;
constexpr double kBottomLine = 160;
constexpr double kButtonHeight = 40;

}  // namespace

ChangeAddressView::ChangeAddressView() : kit::View(kit::Screen::main().bounds()) {
    setBackgroundColor(kit::Color::black().withAlpha(0.7));
    // The panel is the screen width less 40 on each side, centred; on a 375-wide screen it is 295
    // wide at x 40.
    double width = bounds().width() - 80;
    panel_ = std::make_shared<kit::View>(kit::Rect(
        (bounds().width() - width) / 2, (bounds().height() - kPanelHeight) / 2, width, kPanelHeight));
    panel_->setBackgroundColor(kit::Color::whiteColor());
    setCornerRadius(*panel_, 5);
    addSubview(panel_);
    for (double y : {kTopLine, kBottomLine}) {
        auto line = Tools::createLine();
        line->setFrame({0, y, width, line->frame().height()});
        panel_->addSubview(line);
    }
    buildTopBand();
    oldLabel_ = std::make_shared<kit::Label>(kit::Rect(0, kTopLine, width, kBottomLine - kTopLine));
    oldLabel_->setTextAlignment(kit::TextAlignment::Center);
    oldLabel_->setNumberOfLines(0);
    panel_->addSubview(oldLabel_);

    auto keep = makeButton(kKeepTitle, kBottomLine + 10);
    keep->setBackgroundColor(kit::Color::rgb255(137, 194, 98));
    // The change button sits 20 below the keep button: keep spans 170 to 210 and change spans 230
    // to 270, inside the 300-high panel.
    auto change = makeButton(kChangeTitle, kBottomLine + 10 + kButtonHeight + 20);
    setBorderWidth(*change, 0.5);
    setBorderColor(*change, colorWithHexString("333333"));
    change->setTitleColor(colorWithHexString("333333"));
    keep_ = keep;
    change_ = change;
}

// The prompt's buttons remove it: their actions hold it until they are done.
std::shared_ptr<ChangeAddressView> ChangeAddressView::initWithFrame(const kit::Rect&) {
    auto prompt = std::make_shared<ChangeAddressView>();
    // The actions hold only a weak reference because the prompt owns the buttons that own these
    // closures; a strong capture would keep the prompt alive forever.
    std::weak_ptr<ChangeAddressView> weak = prompt;
    prompt->keep_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock()) self->removeFromSuperview();
    });
    prompt->change_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock()) self->changeAddress();
    });
    return prompt;
}

void ChangeAddressView::buildTopBand() {
    auto icon = std::make_shared<kit::ImageView>(kit::Rect(10, 15, 20, 20));
    icon->setImage(packageImage("dwtb"));
    panel_->addSubview(icon);
    auto caption = std::make_shared<kit::Label>(kit::Rect(40, 15, 200, 20));
    caption->setText(kCaption);
    caption->setTextColor(colorWithHexString("9A9A9A"));
    caption->setFont(kit::Font::systemFont(12));
    panel_->addSubview(caption);
}

std::shared_ptr<kit::Button> ChangeAddressView::makeButton(const char* title, double y) {
    auto button = std::make_shared<kit::Button>(
        kit::Rect(20, y, panel_->bounds().width() - 40, kButtonHeight), kit::ButtonType::Custom);
    button->setTitle(title);
    setCornerRadius(*button, 5);
    panel_->addSubview(button);
    return button;
}

void ChangeAddressView::settAddress(const std::string& text) {
    oldLabel_->setText(text);
}

// This runs inside the change button's action, whose locked reference keeps the prompt alive while
// it removes itself.
void ChangeAddressView::changeAddress() {
    kit::NotificationCenter::defaultCenter().post(AddressChanged{});
    removeFromSuperview();
}

}  // namespace qb
