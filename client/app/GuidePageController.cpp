/*
 * Shows a paging strip of kPages full-screen pictures side by side, with a page control and, on
 * the last page, a button that ends the guide. Pictures are decoded lazily: page 0 during
 * createView, its neighbour on a separate thread, and then whatever pages lie near the scroll
 * offset as scrolling goes on. showApp makes the main window key, drops the guide window, and
 * records in user defaults that the guide was seen.
 */
#include "client/app/GuidePageController.h"

#include <algorithm>
#include <cmath>

#include "client/app/AppDelegate.h"
#include "client/data/UserDefaultsKeys.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/RunLoop.h"
#include "kit/base/UserDefaults.h"
#include "kit/ui/Button.h"
#include "kit/ui/Screen.h"

namespace qb {

void GuidePageController::createView() {
    kit::Size screen = kit::Screen::main().bounds().size;
    double W = screen.width, H = screen.height;
    scroView_ = std::make_shared<kit::ScrollView>(view()->bounds());
    // Content is kPages screens wide, for example 4 × 375 = 1500 points.
    scroView_->setContentSize({kPages * W, H});
    scroView_->setShowsHorizontalScrollIndicator(false);
    scroView_->setShowsVerticalScrollIndicator(false);
    scroView_->setPagingEnabled(true);
    scroView_->setDelegate(weakAs<GuidePageController>());
    view()->addSubview(scroView_);

    for (int i = 1; i <= kPages; ++i) {
        auto picture = std::make_shared<kit::ImageView>(kit::Rect{(i - 1) * W, 0, W, H});
        // The blue background shows until the page's picture is set.
        picture->setBackgroundColor(kit::Color::rgb(0, 0, 1));
        scroView_->addSubview(picture);
        pictures_.push_back(picture);
        // Only the last page takes touches and holds the start button.
        if (i < kPages) continue;
        picture->setUserInteractionEnabled(true);
        // The button is 120×40 and sits 30 points from the right edge and 60 from the bottom.
        auto start = std::make_shared<kit::Button>(kit::Rect{W - 150, H - 100, 120, 40});
        start->setTitle(kStartTitle);
        setCornerRadius(*start, 20);
        start->setBackgroundImage(packageImage("验证码背景"));
        std::weak_ptr<GuidePageController> weak = weakAs<GuidePageController>();
        start->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
            if (auto page = weak.lock()) page->showApp();
        });
        picture->addSubview(start);
    }

    p_ = std::make_shared<kit::PageControl>();
    p_->setFrame({0, 0, 100, 20});
    setCenter(*p_, {W / 2, H - 50});
    p_->setNumberOfPages(kPages);
    view()->addSubview(p_);
    // The first page's picture is in the first frame; its neighbour's is read on a thread of its
    // own and shown before a swipe can show it, so the first frame waits for one decoded picture only
    // and the frames after it for none.
    showPicture(0);
    std::weak_ptr<GuidePageController> weak = weakAs<GuidePageController>();
    // The future is kept in a member; a std::async future blocks in its destructor, so destroying
    // the controller waits for this read. The UI update is posted to the main run loop.
    neighbourRead_ = std::async(std::launch::async, [weak] {
        (void)packageImage(pictureName(1));
        kit::RunLoop::main().post([weak] {
            if (auto page = weak.lock()) page->showPicturesNear(page->scroView_->contentOffset().x);
        });
    });
}

void GuidePageController::didScroll(kit::ScrollView& scrollView) {
    showPicturesNear(scrollView.contentOffset().x);
}

void GuidePageController::showPicturesNear(double offsetX) {
    double width = scroView_->bounds().width();
    if (width <= 0) return;
    // Example: offset 500 and width 375 give page 1, so pages 0 to 2 are shown. The range is
    // clamped to 0…kPages-1.
    int shown = int(std::floor(offsetX / width));
    for (int page = std::max(shown - 1, 0); page <= std::min(shown + 1, kPages - 1); ++page)
        showPicture(page);
}

void GuidePageController::showPicture(int page) {
    auto& picture = *pictures_[std::size_t(page)];
    // A picture is set only while empty, so each page is decoded at most once.
    if (picture.image().isNull()) picture.setImage(packageImage(pictureName(page)));
}

void GuidePageController::didEndDecelerating(kit::ScrollView& scrollView) {
    double width = scrollView.bounds().width();
    // The indicator changes only when scrolling stops, not while dragging.
    if (width > 0) p_->setCurrentPage(int(std::floor(scrollView.contentOffset().x / width)));
}

// Nothing happens without a shared delegate. The seen flag makes the next initWindow take the
// splash path.
void GuidePageController::showApp() {
    auto app = AppDelegate::shared();
    if (!app) return;
    app->window()->makeKeyAndVisible();
    if (auto guide = app->guideWindow()) {
        guide->setHidden(true);
        guide->setRootViewController(nullptr);
    }
    app->setGuideWindow(nullptr);
    kit::UserDefaults::standard().setObject(kGuideSeenKey, true);
}

}  // namespace qb
