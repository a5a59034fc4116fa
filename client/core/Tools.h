#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/gfx/Geometry.h"
#include "kit/gfx/Image.h"
#include "kit/services/Location.h"
#include "kit/ui/Hud.h"
#include "kit/ui/Label.h"

namespace qb {

// Helpers many pages share; none keeps state. The panels go on the main window (registered as
// kWindowName) and do nothing visible without one.
class Tools {
public:
    // A screen-wide separator, 0.5 high, colour "d8d8d8", at (0, 0).
    static std::shared_ptr<kit::View> createLine();
    // Ends editing in the key window: any keyboard goes away.
    static void hiddenKeyboard();
    // Dials through the platform: "tel://" and the number escaped for a URL.
    static void callPhoneWithNum(const std::string& num);
    // The device's model name sent at login ("iPhone 4S", "Simulator", else the model identifier).
    static std::string deviceVersion();
    static std::string getApplicationVersion();

    // Bytes; 0 when nothing is there.
    static std::uintmax_t fileSizeAtPath(const std::string& path);
    // Everything below the folder in MiB; 0 when the folder does not exist.
    static float folderSizeAtPath(const std::string& path);

    // The message panel with the face, hidden after 1.5 s; "该区县不存在" shows nothing.
    static void showHUD(const std::string& text);
    // A spinner that stays until hidden; "正在加载" without a text.
    static std::shared_ptr<kit::Hud> showProgressWithTitle(const std::optional<std::string>& text);
    static void hiddenProgress(const std::shared_ptr<kit::Hud>& hud);
    // "提示" with the message and "确定".
    static void alertViewShow(const std::string& message);
    // `title` and `message` over "取消" (button 0, closes it) and "确定" (button 1, runs `onConfirm`),
    // with the tag its page gives it.
    static void confirmAlert(const std::string& title, const std::string& message,
                             std::function<void()> onConfirm, int tag = 0);
    // The label's frame with the height its text needs at its width.
    static kit::Rect labelFrameForString(const kit::Label& label);

    // Local time: "20261214073005" and "2026-12-14 07:30:05".
    static std::string getCurrentTimeString();
    static std::string currentTimeString();
    // Documents/name.type under the app's home.
    static std::string getPathByFileName(const std::string& name, const std::string& ofType);
    // Removes everything below Library/Caches on a worker thread; failures are ignored. `done` runs
    // on the main run loop afterwards. A new clearing first waits for the one before.
    static void clearDisk(std::function<void()> done = {});

    // Geocodes the address; the block hears the first place found. When nothing is found a toast
    // says so over the tab shell (an error is logged too) and the block is not called.
    static void locationWith(const std::string& address,
                             const std::function<void(kit::Coordinate)>& withBlock);

    // Writes the picture as JPEG (quality 0.85) to userIconpath(); answers whether it was written.
    static bool saveIconImage(const kit::Image& image);
    static std::optional<kit::Image> iconImage();
    static std::string userIconpath();

    static constexpr const char* kHiddenMessage = "该区县不存在";
    static constexpr const char* kDefaultProgressTitle = "正在加载";
    static constexpr const char* kAddressNotFound = "找不到该地址";
};

}  // namespace qb
