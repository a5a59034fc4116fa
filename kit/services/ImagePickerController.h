#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Image.h"
#include "kit/services/PendingReplies.h"
#include "kit/ui/ViewController.h"

namespace kit {

// The camera and photo-library picker, presented as a page. What the user picks is scripted: the
// next image or a cancel, lined up before the picker appears or given while it is up (pick(),
// cancel()). The answer comes later on the main run loop; the app dismisses the picker itself.
// The camera source asks for the camera's permission on first use; a refused camera can only cancel.
class ImagePickerController : public ViewController {
public:
    enum class SourceType { PhotoLibrary, Camera, SavedPhotosAlbum };
    static constexpr double kAnswerDelay = 0.2;
    static constexpr const char* kMediaTypeImage = "image";

    static bool isSourceTypeAvailable(SourceType type);
    // The kinds of media a source offers; this picker offers pictures only.
    static std::vector<std::string> availableMediaTypes(SourceType type);
    static void setSourceTypeAvailable(SourceType type, bool available);
    // Lines up the user's next answer: an image, or nothing for a cancel.
    static void scriptAnswer(std::optional<Image> image);
    // The user's answer to the picker that is up now; false when none is.
    [[nodiscard]] static bool pick(const Image& image);
    [[nodiscard]] static bool cancel();
    static void reset();

    ~ImagePickerController() override;

    SourceType sourceType() const { return sourceType_; }
    void setSourceType(SourceType type) { sourceType_ = type; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    const std::vector<std::string>& mediaTypes() const { return mediaTypes_; }
    void setMediaTypes(std::vector<std::string> types) { mediaTypes_ = std::move(types); }

    std::function<void(const Image& original)> onFinishPicking;
    std::function<void()> onCancel;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void answer(std::optional<Image> image);

    SourceType sourceType_ = SourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::vector<std::string> mediaTypes_ = availableMediaTypes(SourceType::PhotoLibrary);
    PendingReplies replies_;
};

}  // namespace kit
