#pragma once

#include <functional>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/services/CodeReader.h"
#include "kit/services/LocationManager.h"
#include "kit/services/PendingReplies.h"

namespace kit {

// The camera with code detection. What the camera "sees" is scripted: a text (as if a code with
// that text were in front of it) or a picture, searched for codes. While a session runs, each
// sighting of a code of a wanted type is reported later on the main run loop through onCodes.
class CaptureSession {
public:
    static constexpr double kDetectionDelay = 0.1;

    CaptureSession();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    // Camera permission, shared by every session and the photo picker.
    static AuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(AuthorizationStatus status);
    // Host and tests: what the camera sees next.
    static void showCode(CodeReading code);
    static void showPicture(const Image& picture);
    // Back to a camera that is not yet allowed and sees nothing.
    static void reset();

    void setCodeTypes(std::vector<CodeType> types) { types_ = std::move(types); }
    const std::vector<CodeType>& codeTypes() const { return types_; }
    // The part of the picture searched, in unit coordinates; kept for the page, the whole picture
    // is searched here.
    void setRectOfInterest(const Rect& rect) { rectOfInterest_ = rect; }
    const Rect& rectOfInterest() const { return rectOfInterest_; }

    // A session without permission runs dark and reports nothing.
    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }

    std::function<void(const std::vector<CodeReading>&)> onCodes;

private:
    void look(const std::vector<CodeReading>& seen);
    bool canSee() const;

    std::vector<CodeType> types_;
    Rect rectOfInterest_{0, 0, 1, 1};
    bool running_ = false;
    PendingReplies replies_;
};

}  // namespace kit
