/*
 * Maps a view's own bounds into another view's coordinate space.
 */
#include "client/toolbox/ConvertRect.h"

namespace qb {

kit::Rect rectInView(const kit::View& view, const kit::View& in) {
    return view.convertRect(view.bounds(), &in);
}

}  // namespace qb
