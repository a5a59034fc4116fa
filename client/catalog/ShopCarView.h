#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/catalog/Goods.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

class ShopHeadView;

// The cart bar at the bottom of the shop and search pages: a round cart button with the count of
// goods in the shop's server cart, the cart's total, a tip line and "去结算". The count and total live
// only in the labels' texts: the server's count sets them, each add the page sends moves them on.
class ShopCarView : public kit::View {
public:
    static constexpr double kHeight = 80;
    static constexpr const char* kCheckoutTitle = "去结算";
    static constexpr const char* kEmptyTotal = "￥0.00";

    // The frame is ignored: at (0, 0), screen wide, kHeight high.
    static std::shared_ptr<ShopCarView> initWithFrame(const kit::Rect& ignored = {});

    // Both the cart button and "去结算" run the action when tapped.
    void addTarget(std::function<void()> andAction);
    // The pages' way to their cart: the two buttons and a tap anywhere else on the bar.
    void addTargetToBar(std::function<void()> andAction);
    // Asks the server for the shop's count and total (loading HUD) and shows them; an answer
    // without a dictionary changes nothing.
    void requestDataWithShipId(const std::string& shopId);
    // Counts one item the page has just sent to the cart: badge + 1, total + the item's price,
    // without asking the server.
    void addGood(const Goods& good);

    const std::shared_ptr<kit::Button>& bu() const { return bu_; }
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& actLabel() const { return actLabel_; }
    const std::shared_ptr<kit::Button>& checkoutButton() const { return checkoutButton_; }
    std::shared_ptr<ShopHeadView> shopHeadView() const { return shopHeadView_.lock(); }
    void setShopHeadView(std::weak_ptr<ShopHeadView> header) { shopHeadView_ = std::move(header); }

    ShopCarView();
    ~ShopCarView() override;

private:
    void showCount(const std::string& count);
    void showTotal(float total);

    std::shared_ptr<kit::Button> bu_;
    std::shared_ptr<kit::Label> countLabel_, priceLabel_, actLabel_;
    std::shared_ptr<kit::Button> checkoutButton_;
    std::weak_ptr<ShopHeadView> shopHeadView_;
};

}  // namespace qb
