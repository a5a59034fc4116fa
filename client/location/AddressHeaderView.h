#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/gfx/Geometry.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"

namespace qb {

// The home page's title button in the navigation bar: "当前地址:" + the delivery address + "▼".
class AddressHeaderView : public kit::View {
public:
    static constexpr const char* kPrefix = "当前地址:";
    static constexpr const char* kSuffix = "▼";
    static constexpr const char* kInitialText = "请选择配送地址";

    // The frame is ignored: 60 from the bar's left edge, the screen width less 120 wide, 44 high,
    // under the status bar.
    static std::shared_ptr<AddressHeaderView> initWithFrame(const kit::Rect& frame = {});

    void setTitleString(const std::string& text);
    // The action runs on touch-up-inside.
    void addtarget(std::function<void()> action);

    const std::shared_ptr<kit::Button>& bu() const { return bu_; }

    AddressHeaderView();

private:
    std::shared_ptr<kit::Button> bu_;
};

}  // namespace qb
