/*
 * Lays out a pill button with its picture on the left and its title on the right, and swaps the
 * picture whenever the on/off state changes.
 */
#include "client/catalog/SonVIpBu.h"

#include "client/ui/PackageImage.h"

namespace qb {

namespace {

constexpr double kPictureX = 10;
constexpr double kPictureY = 8;

}  // namespace

SonVIpBu::SonVIpBu(const kit::Rect& frame) : VipBu(frame) {}

void SonVIpBu::setIsHight(bool isHight) {
    VipBu::setIsHight(isHight);
    setImage(packageImage(isHight ? kOnPicture : kOffPicture));
}

kit::Rect SonVIpBu::titleRectForContentRect(const kit::Rect&) const {
    double width = bounds().width();
    return {width / 3, 0, 2 * width / 3, bounds().height()};
}

kit::Rect SonVIpBu::imageRectForContentRect(const kit::Rect&) const {
    // The picture is a square inset 8 from the top and bottom: a 30-high button gets a 14×14
    // picture at (10, 8).
    double side = bounds().height() - 2 * kPictureY;
    return {kPictureX, kPictureY, side, side};
}

}  // namespace qb
