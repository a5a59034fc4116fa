#pragma once

#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// The home page's prompt over the whole tab shell when a fix lies far from the delivery address:
// the previous address, "继续下单" (keep it) and "更换地址" (posts AddressChanged). Either button
// removes the prompt; nothing else does.
class ChangeAddressView : public kit::View {
public:
    static constexpr const char* kCaption = "您上次使用的地址是:";
    static constexpr const char* kKeepTitle = "继续下单";
    static constexpr const char* kChangeTitle = "更换地址";

    // The frame is ignored: the prompt takes the screen bounds.
    static std::shared_ptr<ChangeAddressView> initWithFrame(const kit::Rect& frame = {});

    void settAddress(const std::string& text);
    void changeAddress();

    const std::shared_ptr<kit::Label>& oldLabel() const { return oldLabel_; }

    ChangeAddressView();

private:
    void buildTopBand();
    std::shared_ptr<kit::Button> makeButton(const char* title, double y);

    std::shared_ptr<kit::View> panel_;
    std::shared_ptr<kit::Label> oldLabel_;
    std::shared_ptr<kit::Button> keep_;
    std::shared_ptr<kit::Button> change_;
};

}  // namespace qb
