#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "client/core/BaseViewController.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"

namespace qb {

// The first launch's introduction: four full-screen pictures to swipe through; the last one's
// button "立即体验" ends the guide for good and brings up the main window.
class GuidePageController : public BaseViewController, public kit::ScrollViewDelegate {
public:
    static constexpr int kPages = 4;
    static constexpr const char* kStartTitle = "立即体验";

    // The package picture of page `page` (from 0).
    static std::string pictureName(int page) { return std::to_string(page + 1) + ".jpg"; }

    const std::shared_ptr<kit::ScrollView>& scroView() const { return scroView_; }
    const std::shared_ptr<kit::PageControl>& p() const { return p_; }

    void createView() override;
    void didScroll(kit::ScrollView& scrollView) override;
    void didEndDecelerating(kit::ScrollView& scrollView) override;
    void showApp();

private:
    std::shared_ptr<kit::ScrollView> scroView_;
    std::shared_ptr<kit::PageControl> p_;
    std::vector<std::shared_ptr<kit::ImageView>> pictures_;
    std::future<void> neighbourRead_;

    // Decodes the pictures of the page shown and its neighbours: four full-screen pictures decoded
    // at launch delayed the first frame of a new phone.
    void showPicturesNear(double offsetX);
    void showPicture(int page);
};

}  // namespace qb
