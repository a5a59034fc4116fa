#include "kit/services/CaptureSession.h"

#include <algorithm>

namespace kit {

namespace {

struct Camera {
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    std::vector<CaptureSession*> running;
    std::vector<CodeReading> pending;  // seen while no session ran
};

Camera& camera() {
    static Camera shared;
    return shared;
}

}  // namespace

AuthorizationStatus CaptureSession::authorizationStatus() {
    return camera().status;
}

void CaptureSession::setAuthorizationStatus(AuthorizationStatus status) {
    camera().status = status;
}

void CaptureSession::reset() {
    camera().status = AuthorizationStatus::NotDetermined;
    camera().pending.clear();
}

CaptureSession::CaptureSession() = default;

CaptureSession::~CaptureSession() {
    stopRunning();
}

bool CaptureSession::canSee() const {
    auto status = camera().status;
    return status == AuthorizationStatus::Authorized || status == AuthorizationStatus::NotDetermined;
}

void CaptureSession::startRunning() {
    if (running_) return;
    running_ = true;
    // Asking for permission happens as the camera starts; the user says yes.
    if (camera().status == AuthorizationStatus::NotDetermined)
        camera().status = AuthorizationStatus::Authorized;
    camera().running.push_back(this);
    auto seen = std::exchange(camera().pending, {});
    look(seen);
}

void CaptureSession::stopRunning() {
    if (!running_) return;
    running_ = false;
    std::erase(camera().running, this);
    replies_.cancelAll();
}

void CaptureSession::showCode(CodeReading code) {
    auto& shared = camera();
    if (shared.running.empty()) {
        shared.pending.push_back(std::move(code));
        return;
    }
    for (auto* session : shared.running) session->look({code});
}

void CaptureSession::showPicture(const Image& picture) {
    for (auto& code :
         CodeReader::read(picture, {CodeType::EAN13, CodeType::EAN8, CodeType::Code128, CodeType::QR}))
        showCode(code);
}

void CaptureSession::look(const std::vector<CodeReading>& seen) {
    if (!canSee()) return;
    std::vector<CodeReading> wanted;
    for (auto& code : seen)
        if (std::find(types_.begin(), types_.end(), code.type) != types_.end()) wanted.push_back(code);
    if (wanted.empty()) return;
    replies_.schedule(kDetectionDelay, [this, wanted] {
        if (running_ && onCodes) onCodes(wanted);
    });
}

}  // namespace kit
