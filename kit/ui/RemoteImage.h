#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/gfx/Image.h"
#include "kit/net/ImageLoader.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"

namespace kit {

// Gives an image view or a button its picture from an address: at once from the memory cache,
// else the placeholder (a null one clears the picture) until the loader has it. A view asks for
// one address at a time: a new request drops the one it made before, so a reused table row never
// shows a picture that an earlier row asked for. Main thread only.
class RemoteImage {
public:
    static void setImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                         const Image& placeholder = {}, ImageLoader& loader = ImageLoader::shared());
    static void setImage(const std::shared_ptr<Button>& button, const std::string& url,
                         ControlState state = ControlState::Normal, const Image& placeholder = {},
                         ImageLoader& loader = ImageLoader::shared());
    // Drops the view's running request, if any.
    static void cancel(const View& view);

private:
    using Show = std::function<void(View& view, const Image& image)>;
    static void load(const std::shared_ptr<View>& view, const std::string& url, const Image& placeholder,
                     ImageLoader& loader, const Show& show);
};

}  // namespace kit
