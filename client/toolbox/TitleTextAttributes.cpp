/*
 * Applies title text attributes to the navigation bar of the stack a page is on. The attribute
 * object is converted with transformToDictionary and passed on to controller.
 */
#include "client/toolbox/TitleTextAttributes.h"

#include "kit/ui/NavigationController.h"

namespace qb {

void titleTextAttributes(kit::ViewController& page, const NCTitleAttribute& attribute) {
    controller(&page, attribute.transformToDictionary());
}

void controller(kit::Object* object, const kit::TitleTextAttributes& titleTextAttributes) {
    // A null pointer or an object that is not a page fails the cast, so nothing is set.
    auto* page = dynamic_cast<kit::ViewController*>(object);
    if (!page) return;
    if (auto* navigation = page->navigationController())
        navigation->navigationBar()->setTitleTextAttributes(titleTextAttributes);
}

}  // namespace qb
