/*
 * Places a picture at three stacked positions and moves it between them with view animations,
 * adding a long linear z rotation on each show. buildView must run first: it creates the picture
 * and fills the stored places that show and hide read, and both return at once while the picture
 * is missing.
 */
#include "client/toolbox/LemonRotateView.h"

#include "client/ui/PackageImage.h"
#include "kit/ui/BasicAnimation.h"

namespace qb {

void LemonRotateView::buildView() {
    // The rest place is the view's bounds as they are when buildView runs; a later frame change
    // does not move it.
    const kit::Rect rest(0, 0, bounds().size.width, bounds().size.height);
    imageView_ = std::make_shared<kit::ImageView>(rest);
    imageView_->setImage(packageImage("L_loadding"));
    addSubview(imageView_);

    storeValue_.midRect = rest;
    // Example: with kDrop 10, a rest at y 0 gives a start at y -10 and an end at y 10.
    storeValue_.startRect = {{rest.origin.x, rest.origin.y - kDrop}, rest.size};
    storeValue_.endRect = {{rest.origin.x, rest.origin.y + kDrop}, rest.size};
    imageView_->setFrame(storeValue_.startRect);
    imageView_->setAlpha(0);
}

void LemonRotateView::show() {
    if (!imageView_) return;
    // With no from value the rotation starts from the current angle; each show adds one more such
    // animation to the layer.
    auto turn = std::make_shared<kit::BasicAnimation>("transform.rotation.z", std::nullopt,
                                                      kit::AnimationValue(double(kTurnAngle)));
    turn->duration = kTurnDuration;
    turn->timingFunction = kit::TimingFunction::Linear;
    imageView_->layer().addAnimation(turn);

    kit::View::animate(kMoveDuration, [this] {
        imageView_->setFrame(storeValue_.midRect);
        imageView_->setAlpha(1);
    });
}

void LemonRotateView::hide() {
    if (!imageView_) return;
    std::weak_ptr<kit::ImageView> picture = imageView_;
    kit::View::animate(
        kMoveDuration,
        [this] {
            imageView_->setFrame(storeValue_.endRect);
            imageView_->setAlpha(0);
        },
        [picture, start = storeValue_.startRect](bool) {
            // The picture is held weakly, so nothing happens if it is gone. Setting it back to the
            // start place lets the next show drop it in again.
            if (auto view = picture.lock()) view->setFrame(start);
        });
}

}  // namespace qb
