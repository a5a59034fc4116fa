#pragma once

#include "kit/ui/Button.h"

namespace qb {

// A pill button: half-height corners, a thin border and a 13-pt title, grey until highlighted,
// green while highlighted.
class VipBu : public kit::Button {
public:
    explicit VipBu(const kit::Rect& frame);

    bool isHight() const { return isHight_; }
    // Green border and title when on, dark grey when off.
    void setIsHight(bool isHight);

private:
    void setTint(const kit::Color& color);

    bool isHight_ = false;
};

}  // namespace qb
