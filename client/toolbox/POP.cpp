/*
 * Finds the first page in the stack whose dynamic type equals the given type_info and pops to it.
 */
#include "client/toolbox/POP.h"

namespace qb {

std::optional<std::vector<std::shared_ptr<kit::ViewController>>> popToViewControllerClass(
    kit::NavigationController& navigation, const std::type_info& viewControllerClass, bool animated) {
    for (auto& page : navigation.viewControllers()) {
        const kit::ViewController& controller = *page;
        // typeid on a reference to a polymorphic object gives its dynamic type, so a subclass does
        // not match.
        if (typeid(controller) == viewControllerClass)
            return navigation.popToViewController(page.get(), animated);
    }
    return std::nullopt;
}

}  // namespace qb
