/*
 * Animates an add-to-cart. A copy of a goods image is moved into the grid's coordinates, then
 * flies along a path the caller supplies to the cart bar's button while shrinking, and is removed
 * once the flight stops. postAdd sends the add call and updates the bar at once, without waiting
 * for the answer.
 */
#include "client/catalog/CartThrow.h"

#include <nlohmann/json.hpp>

#include "client/catalog/CatalogCalls.h"
#include "client/catalog/ShopCarView.h"
#include "client/data/NetWork.h"
#include "kit/ui/AnimationGroup.h"
#include "kit/ui/BasicAnimation.h"
#include "kit/ui/KeyframeAnimation.h"

namespace qb {

double quadraticEaseIn(double t) {
    return t * t;
}

void CartThrow::throwCopy(const std::shared_ptr<kit::ImageView>& copy, const std::shared_ptr<kit::View>& grid,
                          const ShopCarView& bar, const Path& path) {
    // The copy's frame is relative to its tile, so it is converted to grid coordinates before the
    // copy is reparented; a copy with no superview keeps its frame as given.
    if (auto* tile = copy->superview()) copy->setFrame(tile->convertRect(copy->frame(), grid.get()));
    copy->setAlpha(kCopyAlpha);
    copy->setTag(kCopyTag);
    grid->addSubview(copy);
    kit::Point target = bar.convertPoint(bar.bu()->frame().center(), grid.get());

    auto flight = std::make_shared<kit::KeyframeAnimation>("position", std::vector<kit::AnimationValue>{});
    for (auto point : path(copy->frame().center(), target)) flight->values.emplace_back(point);
    flight->duration = kSeconds;
    auto shrink = std::make_shared<kit::BasicAnimation>("transform", kit::AffineTransform::identity(),
                                                        kit::AffineTransform::scale(kScale, kScale));
    shrink->duration = kSeconds;
    auto group = std::make_shared<kit::AnimationGroup>();
    group->animations = {flight, shrink};
    group->duration = kSeconds;
    // Each stop takes its own copy out of the grid; the grid owns the copy until then.
    std::weak_ptr<kit::View> weakGrid = grid;
    std::weak_ptr<kit::ImageView> weakCopy = copy;
    group->onStop = [weakGrid, weakCopy](bool) {
        auto shown = weakGrid.lock();
        auto thrown = weakCopy.lock();
        // The superview check stops this handler from removing a copy that has since been moved to
        // another view.
        if (shown && thrown && thrown->superview() == shown.get()) thrown->removeFromSuperview();
    };
    copy->layer().addAnimation(group);
    copy->layer().setPosition(target);
    copy->layer().setAffineTransform(kit::AffineTransform::scale(kScale, kScale));
}

void CartThrow::postAdd(const std::string& shopId, const Goods& good, ShopCarView& bar) {
    // The call's answer is not awaited, and the bar counts the good locally right away.
    NetWork::call(calls::kCartAddQuietly, {.shop_id = shopId, .goods_id = good.goods_id});

    bar.addGood(good);
}

}  // namespace qb
