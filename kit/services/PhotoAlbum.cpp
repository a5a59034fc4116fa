/*
 * Saves images into an in-memory album, turning down a save when a refusal was lined up or the
 * image is null. Each save answers through its completion later on the main run loop.
 */
#include "kit/services/PhotoAlbum.h"

namespace kit {

PhotoAlbum& PhotoAlbum::shared() {
    static PhotoAlbum album;
    return album;
}

void PhotoAlbum::reset() {
    replies_.cancelAll();
    saved_.clear();
    refusals_.clear();
}

void PhotoAlbum::saveImage(const Image& image, Completion completion) {
    // A lined-up refusal is used up by this save even when the image is null, and it wins over the
    // "no image" reason.
    std::optional<std::string> error = refusals_.take();
    if (!error && image.isNull()) error = "no image";
    if (!error) saved_.push_back(image);
    // The answer is scheduled on every path, so a refused save still reports back later.
    replies_.schedule(answerDelay, [completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}

}  // namespace kit
