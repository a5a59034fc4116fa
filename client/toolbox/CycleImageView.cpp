/*
 * Builds a still picture from packaged images: four fishes in a row, then a banner centred on the
 * screen's width, added last so it draws above them.
 */
#include "client/toolbox/CycleImageView.h"

#include <string>

#include "client/ui/PackageImage.h"
#include "kit/ui/Screen.h"

namespace qb {

CycleImageView::CycleImageView(const kit::Rect& frame) : kit::View(frame) {
    double width = kit::Screen::main().bounds().width();
    for (int i = 0; i < 4; ++i) {
        // Sized by the screen, not the frame: a 320-wide screen puts the fishes at x 0, 160, 320
        // and 480.
        auto fish = std::make_shared<kit::ImageView>(kit::Rect(i * width / 2, 0, width / 2, 100));
        fish->setTag(kFirstFishTag + i);
        fish->setImage(packageImage("fish" + std::to_string(i + 1)));
        imageArray_.push_back(fish);
        addSubview(fish);
    }
    auto banner = std::make_shared<kit::ImageView>(kit::Rect(width / 2 - 100, 0, 200, 100));
    banner->setContentMode(kit::ContentMode::ScaleAspectFit);
    banner->setImage(packageImage("未命名-13"));
    addSubview(banner);
}

}  // namespace qb
