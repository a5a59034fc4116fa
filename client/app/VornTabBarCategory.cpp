/*
 * Reaches a page's VornTabBarController and its bar item through the page's tab bar controller and
 * the shell's index lookup.
 */
#include "client/app/VornTabBarCategory.h"

#include "client/app/VornTabBarController.h"

namespace qb {

std::shared_ptr<VornTabBarController> vorn_tabBarController(const kit::ViewController& page) {
    // Null when the page's tab bar controller is absent or of another type.
    return std::dynamic_pointer_cast<VornTabBarController>(page.tabBarController());
}

void vorn_setTabBarController(kit::ViewController& page,
                              const std::shared_ptr<VornTabBarController>& controller) {
    page.setTabBarController(std::static_pointer_cast<kit::ViewController>(controller));
}

std::shared_ptr<VornTabBarItem> vorn_tabBarItem(const kit::ViewController& page) {
    auto shell = vorn_tabBarController(page);
    if (!shell) return nullptr;
    auto index = shell->indexForViewController(page);
    // setItems is public, so the item list can be shorter than the pages; hence the bound check.
    if (!index || *index >= shell->tabBar()->items().size()) return nullptr;
    return shell->tabBar()->items()[*index];
}

void vorn_setTabBarItem(const kit::ViewController& page, std::shared_ptr<VornTabBarItem> item) {
    auto shell = vorn_tabBarController(page);
    if (!shell || !item) return;
    auto index = shell->indexForViewController(page);
    auto items = shell->tabBar()->items();
    if (!index || *index >= items.size()) return;
    items[*index] = std::move(item);
    // Setting the whole list again detaches every old item's action and wires the new item in.
    shell->tabBar()->setItems(std::move(items));
}

}  // namespace qb
