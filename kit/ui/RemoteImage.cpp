#include "kit/ui/RemoteImage.h"

#include <unordered_map>

namespace kit {

namespace {

struct Request {
    ImageLoader* loader;
    ImageLoader::LoadId id;
};

// The running request of each view, by the view's address. A view that goes away leaves its entry
// until its completion (which finds no view) or a new view at the same address replaces it.
std::unordered_map<const View*, Request>& requests() {
    static std::unordered_map<const View*, Request> table;
    return table;
}

}  // namespace

void RemoteImage::setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                           const Image& placeholder, ImageLoader& loader) {
    load(view, url, placeholder, loader,
         [](View& target, const Image& image) { static_cast<ImageView&>(target).setImage(image); });
}

void RemoteImage::setImage(const std::shared_ptr<Button>& button, const std::string& url, ControlState state,
                           const Image& placeholder, ImageLoader& loader) {
    load(button, url, placeholder, loader,
         [state](View& target, const Image& image) { static_cast<Button&>(target).setImage(image, state); });
}

void RemoteImage::cancel(const View& view) {
    auto found = requests().find(&view);
    if (found == requests().end()) return;
    found->second.loader->cancel(found->second.id);
    requests().erase(found);
}

void RemoteImage::load(const std::shared_ptr<View>& view, const std::string& url, const Image& placeholder,
                       ImageLoader& loader, const Show& show) {
    if (!view) return;
    cancel(*view);
    if (auto cached = loader.cachedImage(url)) return show(*view, *cached);
    show(*view, placeholder);
    if (url.empty()) return;
    // The loader never completes inside load(), so the id is known before the completion runs.
    auto id = std::make_shared<ImageLoader::LoadId>(0);
    std::weak_ptr<View> weakView = view;
    const View* key = view.get();
    *id = loader.load(url, [weakView, key, id, show](const ImageLoader::Result& result) {
        auto found = requests().find(key);
        if (found != requests().end() && found->second.id == *id) requests().erase(found);
        auto target = weakView.lock();
        if (target && result.image) show(*target, *result.image);
    });
    requests()[key] = {&loader, *id};
}

}  // namespace kit
