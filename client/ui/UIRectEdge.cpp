/*
 * Sets no extended edges on the page, and only on system 7 or later.
 */
#include "client/ui/UIRectEdge.h"

#include "kit/base/Device.h"

namespace qb {

void rectEdgeNone(kit::ViewController& page) {
    if (kit::Device::current().systemMajorVersion() >= 7) page.setEdgesForExtendedLayout(kit::RectEdgeNone);
}

}  // namespace qb
