#include "client/toolbox/RemoveSelfPushOther.h"

#include <algorithm>

#include "kit/ui/NavigationController.h"

namespace qb {

// Copies the page's navigation stack, appends the new page, removes the old one by pointer
// identity and sets the result animated. Without a navigation controller nothing happens.
void pushWithRemoveSelf(kit::ViewController& page, std::shared_ptr<kit::ViewController> other) {
    auto* navigation = page.navigationController();
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    stack.push_back(std::move(other));
    std::erase_if(stack, [&](const auto& controller) { return controller.get() == &page; });
    navigation->setViewControllers(stack, true);
}

}  // namespace qb
