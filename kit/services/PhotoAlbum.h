#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Image.h"
#include "kit/services/PendingReplies.h"
#include "kit/services/ScriptedOutcomes.h"

namespace kit {

// The phone's photo album, as far as an app may write to it. A save answers later on the main run
// loop: no error, or the reason it was refused. Tests and the host script refusals and read what
// was saved.
class PhotoAlbum {
public:
    static constexpr double answerDelay = 0.1;

    static PhotoAlbum& shared();
    void reset();

    using Completion = std::function<void(const std::optional<std::string>& error)>;
    void saveImage(const Image& image, Completion completion = {});
    const std::vector<Image>& savedImages() const { return saved_; }

    // The next save is refused with this reason (no access, no room).
    void scriptRefusal(std::string reason) { refusals_.push(std::move(reason)); }

private:
    PhotoAlbum() = default;

    std::vector<Image> saved_;
    ScriptedOutcomes<std::string> refusals_;
    PendingReplies replies_;
};

}  // namespace kit
