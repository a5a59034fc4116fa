#pragma once

#include <memory>
#include <string>

#include "client/account/ScannDelegate.h"
#include "client/core/StandInPage.h"
#include "kit/services/CaptureSession.h"

namespace qb {

// The code scanner: runs the camera; the first code read stops it and closes the page, and a code
// with exactly one "?" hands the part after it to the delegate. Other codes are dropped.
class ScanningViewController : public StandInPage {
public:
    ScanningViewController() : StandInPage("扫一扫") {}
    void setDelegate(std::weak_ptr<ScannDelegate> delegate) { delegate_ = std::move(delegate); }
    bool isScanning() const { return session_ && session_->isRunning(); }

protected:
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void didRead(const std::string& text);

    std::weak_ptr<ScannDelegate> delegate_;
    std::unique_ptr<kit::CaptureSession> session_;
};

}  // namespace qb
