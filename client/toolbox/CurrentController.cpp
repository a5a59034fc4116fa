/*
 * Finds the page on top and presents image pickers over a given page. currentController picks a
 * normal-level window, then the page that owns that window's first subview, else the window's root
 * page. Each picker is made with editing allowed and a cancel callback that holds the page and the
 * picker weakly and dismisses through imagePickerControllerDidCancel.
 */
#include "client/toolbox/CurrentController.h"

#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

using Source = kit::ImagePickerController::SourceType;

// The key window wins when it is at normal level; otherwise the first normal-level window in the
// application's list wins, and when there is none the key window is still returned, which may be
// null.
std::shared_ptr<kit::Window> normalLevelWindow() {
    auto window = kit::Application::shared().keyWindow();
    if (window && window->windowLevel() == kit::kWindowLevelNormal) return window;
    for (auto& candidate : kit::Application::shared().windows())
        if (candidate->windowLevel() == kit::kWindowLevelNormal) return candidate;
    return window;
}

std::shared_ptr<kit::ImagePickerController> pickerFor(kit::ViewController& page) {
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->setAllowsEditing(true);
    // Weak captures, because the picker stores this callback and strong ones would keep the picker
    // and the page alive in a cycle.
    auto weakPage = page.weakAs<kit::ViewController>();
    std::weak_ptr<kit::ImagePickerController> weakPicker = picker;
    picker->onCancel = [weakPage, weakPicker] {
        auto owner = weakPage.lock();
        auto shown = weakPicker.lock();
        // When either the page or the picker has gone, cancel does nothing.
        if (owner && shown) imagePickerControllerDidCancel(*owner, *shown);
    };
    return picker;
}

void presentPicker(kit::ViewController& page, std::optional<Source> source) {
    auto picker = pickerFor(page);
    // Without a source, the picker keeps its own default source and media types.
    if (source) {
        picker->setSourceType(*source);
        picker->setMediaTypes(kit::ImagePickerController::availableMediaTypes(*source));
    }
    page.presentViewController(picker, true);
}

std::optional<Source> ifAvailable(Source source) {
    if (!kit::ImagePickerController::isSourceTypeAvailable(source)) return std::nullopt;
    return source;
}

}  // namespace

std::shared_ptr<kit::ViewController> currentController() {
    auto window = normalLevelWindow();
    if (!window) return nullptr;
    if (!window->subviews().empty())
        if (auto* page = dynamic_cast<kit::ViewController*>(window->subviews().front()->nextResponder()))
            return page->sharedAs<kit::ViewController>();
    return window->rootViewControllerAs<kit::ViewController>();
}

void openCamer(kit::ViewController& page) {
    presentPicker(page, Source::Camera);
}

void openPhoto(kit::ViewController& page) {
    presentPicker(page, ifAvailable(Source::SavedPhotosAlbum));
}

void openPhotoLibry(kit::ViewController& page) {
    if (auto source = ifAvailable(Source::PhotoLibrary)) presentPicker(page, source);
}

void imagePickerControllerDidCancel(kit::ViewController& page, kit::ImagePickerController&) {
    page.dismissViewController(true);
}

}  // namespace qb
