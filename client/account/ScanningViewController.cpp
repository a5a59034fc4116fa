#include "client/account/ScanningViewController.h"

namespace qb {

namespace {

// The part after the "?" when the text has exactly one.
std::optional<std::string> payloadOf(const std::string& text) {
    auto mark = text.find('?');
    if (mark == std::string::npos || text.find('?', mark + 1) != std::string::npos) return std::nullopt;
    return text.substr(mark + 1);
}

}  // namespace

void ScanningViewController::viewDidAppear(bool animated) {
    StandInPage::viewDidAppear(animated);
    session_ = std::make_unique<kit::CaptureSession>();
    session_->setCodeTypes({kit::CodeType::QR});
    auto weak = weakAs<ScanningViewController>();
    session_->onCodes = [weak](const std::vector<kit::CodeReading>& codes) {
        auto page = weak.lock();
        if (page && !codes.empty() && page->isScanning()) page->didRead(codes.front().text);
    };
    session_->startRunning();
}

void ScanningViewController::viewWillDisappear(bool animated) {
    if (session_) session_->stopRunning();
    StandInPage::viewWillDisappear(animated);
}

void ScanningViewController::didRead(const std::string& text) {
    session_->stopRunning();
    popViewControllerIsShowTabBar(true);
    auto payload = payloadOf(text);
    if (!payload) return;
    if (auto delegate = delegate_.lock()) delegate->didScanWithResult(*payload);
}

}  // namespace qb
