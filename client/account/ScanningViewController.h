#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/core/BaseViewController.h"
#include "client/core/ScanningPage.h"
#include "kit/base/RunLoop.h"
#include "kit/services/CapturePreviewView.h"
#include "kit/services/CaptureSession.h"
#include "kit/ui/ImageView.h"

namespace qb {

// The shop-code scanner: the camera's picture under a dimmed frame with a square box and a moving
// line. The first code read stops the camera and closes the page; a code with exactly one "?" hands
// the part after it to the delegate, other codes are dropped. Timer and camera stop whenever the
// page leaves its stack.
class ScanningViewController : public BaseViewController, public ScanningPage {
public:
    static constexpr double kLineInterval = 0.02;
    static constexpr const char* kTitle = "扫描二维码";
    static constexpr const char* kHint = "请将店铺二维码对准方块内即可收藏店铺";

    ~ScanningViewController() override;

    void setDelegate(std::weak_ptr<ScannDelegate> delegate) override { delegate_ = std::move(delegate); }

    void setupCamera();
    void animation1();
    // The capture output's region of interest for a box on screen, in the camera's turned axes.
    kit::Rect rectOfInterestByScanViewRect(const kit::Rect& rect);
    void setOverView();
    void creatView(const kit::Rect& rect);
    void captureOutput(const std::vector<kit::CodeReading>& metadataObjects);
    void back() override;

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::ImageView>& line() const { return line_; }
    int num() const { return num_; }
    bool upOrdown() const { return upOrdown_; }
    bool isTimerRunning() const { return timer_ != 0; }
    const std::shared_ptr<kit::CaptureSession>& session() const { return session_; }
    const std::shared_ptr<kit::CapturePreviewView>& preview() const { return preview_; }
    const std::vector<std::shared_ptr<kit::View>>& overViews() const { return overViews_; }

protected:
    void createView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willMoveToParent(kit::ViewController* parent) override;

private:
    void stopTimer();
    void stopCamera();

    std::weak_ptr<ScannDelegate> delegate_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::ImageView> line_;
    int num_ = 0;
    bool upOrdown_ = false;
    kit::TimerId timer_ = 0;
    std::shared_ptr<kit::CaptureSession> session_;
    std::shared_ptr<kit::CapturePreviewView> preview_;
    std::vector<std::shared_ptr<kit::View>> overViews_;
    bool delivered_ = false;
};

}  // namespace qb
