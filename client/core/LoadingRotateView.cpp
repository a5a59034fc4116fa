/*
 * Builds a fixed 50 x 50 view holding the loading picture and adds a linear, endless-looking
 * rotation to the picture's layer; the frame passed in is ignored.
 */
#include "client/core/LoadingRotateView.h"

#include <cmath>

#include "client/ui/PackageImage.h"
#include "kit/ui/BasicAnimation.h"
#include "kit/ui/ImageView.h"

namespace qb {

LoadingRotateView::LoadingRotateView(const kit::Rect&) : kit::View(kit::Rect(0, 0, kSide, kSide)) {
    auto picture = std::make_shared<kit::ImageView>(kit::Rect(0, 0, kSide, kSide));
    picture->setImage(packageImage("L_loadding"));
    addSubview(picture);

    // 4500π is 2250 turns, and spread evenly over a duration of 6000 that is 0.375 turns a second.
    auto turn = std::make_shared<kit::BasicAnimation>("transform.rotation", kit::AnimationValue(0.0),
                                                      kit::AnimationValue(4500 * M_PI));
    turn->duration = 6000;
    turn->timingFunction = kit::TimingFunction::Linear;
    picture->layer().addAnimation(turn, "rotation");
}

}  // namespace qb
