#pragma once

#include "client/catalog/VipBu.h"

namespace qb {

// The pill button with a picture on its left that follows the on/off state: "s1-pre" on, "s1-nor"
// off. The title takes the right two thirds of the button.
class SonVIpBu : public VipBu {
public:
    static constexpr const char* kOnPicture = "s1-pre";
    static constexpr const char* kOffPicture = "s1-nor";

    explicit SonVIpBu(const kit::Rect& frame);

    void setIsHight(bool isHight);

    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
};

}  // namespace qb
