#pragma once

#include <memory>
#include <string>

#include "client/cart/AddOrMinViewDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// The quantity stepper of a cart line, 90 × 30: minus (tag 200), the number, plus (tag 100). Plus on
// a number of 99 is refused with a toast; every other tap goes to the delegate.
class AddOrMinView : public kit::View {
public:
    static constexpr int kPlusTag = 100;
    static constexpr int kMinusTag = 200;
    static constexpr double kWidth = 90;
    static constexpr double kHeight = 30;

    explicit AddOrMinView(const kit::Rect& frame);

    void setNum(const std::string& number);
    // Only the number shows (the gift's count).
    void hiddenOprate();
    void buEvent(kit::Button& button);

    void setDelegate(std::weak_ptr<AddOrMinViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<kit::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<kit::Button>& plusButton() const { return plusButton_; }
    const std::shared_ptr<kit::Button>& minusButton() const { return minusButton_; }

private:
    std::shared_ptr<kit::Button> makeButton(int tag, const char* image, double x);

    std::weak_ptr<AddOrMinViewDelegate> delegate_;
    std::shared_ptr<kit::Label> numLabel_;
    std::shared_ptr<kit::Button> plusButton_, minusButton_;
};

}  // namespace qb
