#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/services/CodeReader.h"
#include "kit/services/LocationManager.h"
#include "kit/services/PendingReplies.h"

namespace kit {

// The camera with code detection. What the camera "sees" is scripted: a text (as if a code with
// that text were in front of it) or a picture, the whole camera frame as the preview shows it.
// While a session runs, each sighting of a code of a wanted type is reported later on the main run
// loop through onCodes. A picture is searched only within the session's region of interest.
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
    // What the user answers when the system first asks for the camera (Authorized unless scripted).
    static void setUserAnswer(AuthorizationStatus answer);
    // Asks the user when the camera was never asked for; `done` hears later whether it may be used.
    // The answer is owned by `owner`: it is dropped when the owner goes.
    static void requestAccess(PendingReplies& owner, std::function<void(bool granted)> done);
    // Host and tests: what the camera sees next.
    static void showCode(CodeReading code);
    static void showPicture(const Image& picture);
    // A camera frame of `frameSize` pixels: white, with `held` drawn into `place` (pixels), as a
    // picture held in front of the camera.
    static Image frameHolding(const Image& held, Size frameSize, const Rect& place);
    // The last picture shown, what a running camera films now.
    static std::optional<Image> picture();
    // Back to a camera that is not yet allowed, sees nothing and will be allowed when asked.
    static void reset();

    void setCodeTypes(std::vector<CodeType> types) { types_ = std::move(types); }
    const std::vector<CodeType>& codeTypes() const { return types_; }
    // The part of the frame searched, in the camera's unit coordinates: the camera is turned a
    // quarter from the screen, so its x runs down the screen and its y leftwards from the screen's
    // right edge.
    void setRectOfInterest(const Rect& rect) { rectOfInterest_ = rect; }
    const Rect& rectOfInterest() const { return rectOfInterest_; }
    // The region of interest in the pixels of a picture as the screen shows it.
    static Rect pictureRegion(const Rect& roi, const Image& picture);

    // Starting asks for the camera when it was never asked for; a session without permission runs
    // dark and reports nothing.
    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }
    // Running with the camera allowed: what the preview shows.
    bool isFilming() const;

    std::function<void(const std::vector<CodeReading>&)> onCodes;

private:
    struct Sight {
        std::optional<CodeReading> code;
        Image picture;
    };

    // Sightings while no session ran, for the next one that starts.
    static std::vector<Sight>& pendingSights();
    static void showSight(const Sight& sight);
    void look(const std::vector<Sight>& seen);
    std::vector<CodeReading> readingsOf(const Sight& sight) const;

    std::vector<CodeType> types_;
    Rect rectOfInterest_{0, 0, 1, 1};
    bool running_ = false;
    PendingReplies replies_;
};

}  // namespace kit
