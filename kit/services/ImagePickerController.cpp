/*
 * Runs a scripted picker whose answers come from state shared by every instance: the sources
 * marked unavailable, a queue of answers, and the picker now shown. A picker becomes the shown one
 * in viewDidAppear() and stops being it when it disappears or is destroyed. pick() and cancel()
 * reach only the shown picker. Every answer goes through answer(), which replies after
 * kAnswerDelay through this picker's replies_.
 */
#include "kit/services/ImagePickerController.h"

#include <memory>
#include <set>

#include "kit/services/CaptureSession.h"
#include "kit/services/ScriptedOutcomes.h"
#include "kit/ui/Label.h"

namespace kit {

namespace {

struct PickerState {
    std::set<ImagePickerController::SourceType> unavailable;
    ScriptedOutcomes<std::optional<Image>> answers;
    // Not owned; only the picker it points to clears it.
    ImagePickerController* shown = nullptr;
};

PickerState& state() {
    static PickerState shared;
    return shared;
}

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(SourceType type) {
    // Every source counts as available unless it has been marked otherwise.
    return !state().unavailable.contains(type);
}

void ImagePickerController::setSourceTypeAvailable(SourceType type, bool available) {
    if (available)
        state().unavailable.erase(type);
    else
        state().unavailable.insert(type);
}

std::vector<std::string> ImagePickerController::availableMediaTypes(SourceType) {
    return {kMediaTypeImage};
}

void ImagePickerController::scriptAnswer(std::optional<Image> image) {
    state().answers.push(std::move(image));
}

bool ImagePickerController::pick(const Image& image) {
    if (!state().shown) return false;
    state().shown->answer(image);
    return true;
}

bool ImagePickerController::cancel() {
    if (!state().shown) return false;
    state().shown->answer(std::nullopt);
    return true;
}

void ImagePickerController::reset() {
    // Drops the queued answers and forgets the shown picker without telling it.
    state() = {};
}

ImagePickerController::~ImagePickerController() {
    if (state().shown == this) state().shown = nullptr;
}

void ImagePickerController::viewDidLoad() {
    view()->setBackgroundColor(Color::black());
    auto hint = std::make_shared<Label>(Rect{0, 80, view()->bounds().size.width, 30});
    hint->setText(sourceType_ == SourceType::Camera ? "相机" : "照片");
    hint->setTextColor(Color::whiteColor());
    hint->setTextAlignment(TextAlignment::Center);
    view()->addSubview(hint);
}

void ImagePickerController::viewDidAppear(bool) {
    state().shown = this;
    // The camera asks for permission the first time it is used; a refused camera films nothing.
    if (sourceType_ == SourceType::Camera) CaptureSession::requestAccess(replies_, {});
    // take() gives nothing when no answer is queued, while a queued empty answer means a cancel.
    if (auto scripted = state().answers.take()) answer(std::move(*scripted));
}

void ImagePickerController::viewDidDisappear(bool) {
    if (state().shown == this) state().shown = nullptr;
}

void ImagePickerController::answer(std::optional<Image> image) {
    replies_.schedule(kAnswerDelay, [this, image = std::move(image)]() mutable {
        // Camera authorization is checked when the reply runs, not when the answer was given;
        // without it, the answer becomes a cancel.
        bool dark = sourceType_ == SourceType::Camera &&
                    CaptureSession::authorizationStatus() != AuthorizationStatus::Authorized;
        if (dark) image.reset();
        // At most one callback runs: the image one when an image remains, else the cancel one,
        // each only if it is set.
        if (image && onFinishPicking) onFinishPicking(*image);
        if (!image && onCancel) onCancel();
    });
}

}  // namespace kit
