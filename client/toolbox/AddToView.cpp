/*
 * Thin wrappers over kit::View's subview calls. One sets a tag before adding, so recoverFromView
 * can later find that view by the tag.
 */
#include "client/toolbox/AddToView.h"

namespace qb {

void insertIntoView(const std::shared_ptr<kit::View>& view, kit::View& into) {
    into.addSubview(view);
}

void insertIntoView(const std::shared_ptr<kit::View>& view, kit::View& into, int withTag) {
    view->setTag(withTag);
    insertIntoView(view, into);
}

std::shared_ptr<kit::View> recoverFromView(kit::View& from, int withTag) {
    return from.viewWithTag(withTag);
}

void bringToFrontInView(const kit::View& view, kit::View& in) {
    in.bringSubviewToFront(&view);
}

}  // namespace qb
