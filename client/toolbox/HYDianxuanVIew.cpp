/*
 * A toggle shown as an image: a square image centred in the view shows the on or off picture, and
 * each tap flips the state and then reports the new state to block.
 */
#include "client/toolbox/HYDianxuanVIew.h"

#include "client/ui/PackageImage.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

HYDianxuanVIew::HYDianxuanVIew(const kit::Rect& frame)
    : View(frame), imageView_(std::make_shared<kit::ImageView>(kit::Rect(0, 0, kImageSide, kImageSide))) {
    addSubview(imageView_);
    // The recognizer belongs to this view, so it never outlives it.
    addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([this](kit::TapGestureRecognizer&) {
        // The state changes before block runs, so the callback sees the new value.
        setIsDIanxuan(!isDianxuan_);
        if (block) block(isDianxuan_);
    }));
    notDianxuan();
    // Called once here to centre the image in the frame given at construction.
    layoutSubviews();
}

void HYDianxuanVIew::layoutSubviews() {
    imageView_->setCenter({bounds().width() / 2, bounds().height() / 2});
}

void HYDianxuanVIew::dianxuan() {
    show(true);
}

void HYDianxuanVIew::notDianxuan() {
    show(false);
}

// Setting the state this way never calls block; only a tap does.
void HYDianxuanVIew::setIsDIanxuan(bool isDianxuan) {
    isDianxuan ? dianxuan() : notDianxuan();
}

void HYDianxuanVIew::show(bool isDianxuan) {
    isDianxuan_ = isDianxuan;
    imageView_->setImage(packageImage(isDianxuan ? kOnImage : kOffImage));
}

}  // namespace qb
