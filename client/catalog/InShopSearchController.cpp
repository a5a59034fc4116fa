/*
 * Searches the goods already loaded by the shop page's data manager, matching names by substring,
 * and shows the matches as plain tiles or as the nothing-found view; from here the cart opens for
 * this shop and back pops without the tab bar.
 */
#include "client/catalog/InShopSearchController.h"

#include "client/catalog/GoodCell.h"
#include "client/catalog/ShopCarView.h"
#include "client/core/CartPage.h"

namespace qb {

KIT_REGISTER_CLASS(InShopSearchController)

namespace {

// The plain tile: the info panel under the square picture, with the add button.
constexpr double kPlainTileExtra = 95;

}  // namespace

void InShopSearchController::viewDidLoad() {
    SearchGoodController::viewDidLoad();
    // The base search keeps the cart bar hidden; inside a shop it is shown.
    shopCarView()->setHidden(false);
}

void InShopSearchController::request() {
    std::vector<std::shared_ptr<Goods>> found;
    // The shop page may already be gone, in which case lock() is null and the search finds
    // nothing.
    auto manager = dataManger_.lock();
    if (manager && manager->getSeries())
        for (const auto& series : *manager->getSeries())
            for (const auto& listing : series->list.value_or(ShopDetailDataManger::ClassList{}))
                for (const auto& good : listing->goods_list.value_or(std::vector<std::shared_ptr<Goods>>{})) {
                    // Plain substring match; an empty search text matches every item, since
                    // find("") returns 0.
                    if (good->goods_name.find(searchString()) == std::string::npos) continue;
                    // Stamps the shop id on the shared item, which is the shop page's own object,
                    // so adds from here go to this shop.
                    good->shop_id = shopId_;
                    found.push_back(good);
                }
    if (found.empty())
        showNothingFound();
    else
        show(std::move(found));
}

double InShopSearchController::tileExtraHeight() const {
    return kPlainTileExtra;
}

void InShopSearchController::toShopCar() {
    pushViewController(makePushedCartPage(shopId_), true);
}

void InShopSearchController::back() {
    popViewControllerIsShowTabBar(false);
}

}  // namespace qb
