#include "client/catalog/LabaView.h"

#include "client/data/NotificationNames.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/BasicAnimation.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

struct Look {
    kit::Color background, text;
    const char* icon;
};

// Type 1 gets the green palette and its icon; every other type, including 0 and negative values,
// gets the yellow and brown one.
Look lookOf(int type) {
    if (type == 1) return {kit::Color::rgb255(240, 251, 231), kit::Color::rgb255(95, 185, 53), "ggtb"};
    return {colorWithHexString("#fff8af"), colorWithHexString("#896740"), "sygb"};
}

}  // namespace

LabaView::LabaView(const std::string& title, int type)
    : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)) {
    auto look = lookOf(type);
    setBackgroundColor(look.background);
    auto icon = std::make_shared<kit::ImageView>(kit::Rect(10, 5, 20, 20));
    icon->setContentMode(kit::ContentMode::ScaleAspectFit);
    icon->setImage(packageImage(look.icon));
    addSubview(icon);
    // The band starts at x 40, just right of the icon, and clips its contents, so text scrolling
    // left vanishes at the band's edge instead of covering the icon.
    auto band = std::make_shared<kit::View>(kit::Rect(40, 0, 10000, kHeight));
    band->setClipsToBounds(true);
    addSubview(band);
    label_ = std::make_shared<kit::Label>();
    label_->setFont(kit::Font::systemFont(16));
    label_->setTextColor(look.text);
    label_->setText(title);
    label_->sizeToFit();
    double width = label_->bounds().width(), screen = kit::Screen::main().bounds().width();
    // Starts the text just past the screen's right edge and centres it vertically: a label 20 high
    // in the 30-high strip sits at y 5.
    label_->setFrame({screen, (kHeight - label_->bounds().height()) / 2, width, label_->bounds().height()});
    band->addSubview(label_);
}

std::shared_ptr<LabaView> LabaView::initWithTitle(const std::string& title, int type) {
    auto strip = std::make_shared<LabaView>(title, type);
    // The callback captures a weak pointer, so the notification center cannot keep the strip
    // alive; a strip that has been freed is simply skipped.
    std::weak_ptr<LabaView> weak = strip;
    kit::NotificationCenter::defaultCenter().addObserver<BackInForeground>(weak,
                                                                           [weak](const BackInForeground&) {
                                                                               if (auto self = weak.lock())
                                                                                   self->actionEvent();
                                                                           });
    // Starts scrolling immediately, without waiting for a notification.
    strip->actionEvent();
    return strip;
}

LabaView::~LabaView() {
    // Unregisters this strip so that no callback outlives it.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void LabaView::actionEvent() {
    auto& layer = label_->layer();
    // Clears any running pass so that a restart does not stack a second animation.
    layer.removeAllAnimations();
    kit::Point from = layer.position();
    double width = label_->bounds().width();
    // The position is the layer's centre, so moving it to -width/2 puts the text's right edge at
    // the band's left edge: a text 200 wide ends centred at -100, fully hidden.
    auto move = std::make_shared<kit::BasicAnimation>("position", from, kit::Point{-width / 2, from.y});
    move->duration = kPassSeconds;
    // Repeats endlessly from the start point until setTimer or a restart removes it.
    move->repeatCount = kit::Animation::kForever;
    layer.addAnimation(move, "scroll");
}

void LabaView::setTimer(const std::shared_ptr<void>&) {
    // Removes every animation on the label, leaving the text where its frame puts it, off to the
    // right.
    label_->layer().removeAllAnimations();
}

}  // namespace qb
