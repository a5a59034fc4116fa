/*
 * Simulates the camera with one process-wide state: permission, the user's scripted answer, the
 * running sessions and the last picture. `showCode` and `showPicture` make sightings that go to
 * every running session, or wait until one starts. A starting session asks for access and then
 * looks at the waiting sightings. `look` turns sightings into readings of the wanted types and
 * reports them through `onCodes` after `kDetectionDelay`, scheduled on `replies_`.
 */
#include "kit/services/CaptureSession.h"

#include <algorithm>

#include "kit/gfx/Canvas.h"

namespace kit {

namespace {

struct Camera {
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    // Used only the first time access is requested while the status is still NotDetermined.
    AuthorizationStatus userAnswer = AuthorizationStatus::Authorized;
    std::vector<CaptureSession*> running;
    std::optional<Image> picture;
};

Camera& camera() {
    static Camera shared;
    return shared;
}

bool allowed(AuthorizationStatus status) {
    return status == AuthorizationStatus::Authorized;
}

}  // namespace

std::vector<CaptureSession::Sight>& CaptureSession::pendingSights() {
    static std::vector<Sight> pending;
    return pending;
}

AuthorizationStatus CaptureSession::authorizationStatus() {
    return camera().status;
}

void CaptureSession::setAuthorizationStatus(AuthorizationStatus status) {
    camera().status = status;
}

void CaptureSession::setUserAnswer(AuthorizationStatus answer) {
    camera().userAnswer = answer;
}

void CaptureSession::requestAccess(PendingReplies& owner, std::function<void(bool granted)> done) {
    owner.schedule(0, [done = std::move(done)] {
        auto& shared = camera();
        // Only a camera never asked for takes the user's answer; an earlier Denied or Authorized
        // stays.
        if (shared.status == AuthorizationStatus::NotDetermined) shared.status = shared.userAnswer;
        if (done) done(allowed(shared.status));
    });
}

Image CaptureSession::frameHolding(const Image& held, Size frameSize, const Rect& place) {
    return Image::drawn(frameSize, 1, [&](Canvas& canvas) {
        // The frame is white first, so everything outside `place` shows as white.
        canvas.fillRect({{0, 0}, frameSize}, Color::whiteColor());
        canvas.drawImage(held, place, ContentMode::ScaleToFill);
    });
}

std::optional<Image> CaptureSession::picture() {
    return camera().picture;
}

void CaptureSession::reset() {
    camera().status = AuthorizationStatus::NotDetermined;
    camera().userAnswer = AuthorizationStatus::Authorized;
    camera().picture.reset();
    pendingSights().clear();
}

CaptureSession::CaptureSession() = default;

CaptureSession::~CaptureSession() {
    stopRunning();
}

bool CaptureSession::isFilming() const {
    return running_ && allowed(camera().status);
}

void CaptureSession::startRunning() {
    // Starting twice adds no second entry to the running list.
    if (running_) return;
    running_ = true;
    camera().running.push_back(this);
    // What was shown before any camera ran is seen once the user has said whether it may film.
    requestAccess(replies_, [this](bool) { look(std::exchange(pendingSights(), {})); });
}

void CaptureSession::stopRunning() {
    if (!running_) return;
    running_ = false;
    std::erase(camera().running, this);
    replies_.cancelAll();
}

void CaptureSession::showCode(CodeReading code) {
    showSight({std::move(code), {}});
}

void CaptureSession::showPicture(const Image& picture) {
    // The picture stays the camera's current frame even when no session runs, so the preview shows
    // it.
    camera().picture = picture;
    showSight({std::nullopt, picture});
}

void CaptureSession::showSight(const Sight& sight) {
    auto& shared = camera();
    // With no session running, sightings wait in the static list.
    if (shared.running.empty()) {
        pendingSights().push_back(sight);
        return;
    }
    for (auto* session : shared.running) session->look({sight});
}

Rect CaptureSession::pictureRegion(const Rect& roi, const Image& picture) {
    double width = picture.pixelWidth(), height = picture.pixelHeight();
    // The camera's x runs down the screen, so it scales by height and becomes y; its y runs
    // leftwards from the right edge, so screen x is 1 − y − height. E.g. roi {0.25, 0.5, 0.5,
    // 0.25} on a 400×800 picture gives {100, 200, 100, 400}.
    return {(1 - roi.origin.y - roi.size.height) * width, roi.origin.x * height, roi.size.height * width,
            roi.size.width * height};
}

std::vector<CodeReading> CaptureSession::readingsOf(const Sight& sight) const {
    // A picture is read by CodeReader within the region; a scripted code skips reading and passes
    // only when its type is wanted, so with no types set none passes.
    if (!sight.code)
        return CodeReader::read(sight.picture, types_, pictureRegion(rectOfInterest_, sight.picture));
    if (std::find(types_.begin(), types_.end(), sight.code->type) == types_.end()) return {};
    return {*sight.code};
}

void CaptureSession::look(const std::vector<Sight>& seen) {
    // A session without permission drops what it sees, including the waiting sightings it took at
    // start.
    if (!isFilming()) return;
    std::vector<CodeReading> wanted;
    for (auto& sight : seen)
        for (auto& code : readingsOf(sight)) wanted.push_back(std::move(code));
    if (wanted.empty()) return;
    replies_.schedule(kDetectionDelay, [this, wanted] {
        // Checked again at delivery, since the session may have stopped while the report waited.
        if (running_ && onCodes) onCodes(wanted);
    });
}

}  // namespace kit
