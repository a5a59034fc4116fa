/*
 * Builds the gallery's interface once launch ends: a white window covering the main screen, whose
 * root is a navigation stack with an opaque bar over the gallery's first page; the launch options
 * go unused.
 */
#include "sim/GalleryAppDelegate.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/Screen.h"
#include "sim/GalleryPage.h"

namespace sim {

bool GalleryAppDelegate::didFinishLaunching(const nlohmann::json&) {
    window_ = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window_->setBackgroundColor(kit::Color::whiteColor());
    auto navigation = std::make_shared<kit::NavigationController>(std::make_shared<GalleryPage>());
    navigation->navigationBar()->setTranslucent(false);
    window_->setRootViewController(navigation);
    window_->makeKeyAndVisible();
    return true;
}

}  // namespace sim
