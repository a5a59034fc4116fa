#pragma once

#include <memory>
#include <string>

#include "client/catalog/GoodDetailDelegate.h"
#include "client/catalog/Goods.h"
#include "client/core/BaseWebViewController.h"
#include "client/data/CheckedInteger.h"
#include "client/data/ServerRequests.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace qb {

// The web page of one goods item over a cart bar of the page's own: minus, the item's count in the
// shop's cart, plus, the cart's total and the round cart button with the cart's item count. Plus
// raises the item's count at once and the cart's figures when the server took it; minus moves them
// all at once and tells the server without waiting.
class GoodDetailController : public BaseWebViewController {
public:
    static constexpr int kPlusTag = 100;
    static constexpr double kBarHeight = 60;
    static constexpr const char* kStockOutText = "该商品缺货";

    void createView() override;
    // Leaves without showing the tab bar.
    void back() override;
    // The shop cart's count and total.
    void updateData();
    // This item's count and cart line.
    void requestData() override;
    // Plus (tag kPlusTag) or minus.
    void buttenEvent(kit::Button& button);
    void toShopCar();

    void webViewDidFinishLoad(kit::WebView& webView) override;

    const std::shared_ptr<Goods>& good() const { return good_; }
    void setGood(std::shared_ptr<Goods> good) { good_ = std::move(good); }
    std::shared_ptr<GoodDetailDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodDetailDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& carCountLabel() const { return carCountLabel_; }
    const std::shared_ptr<kit::Button>& bu() const { return bu_; }
    const std::shared_ptr<kit::Button>& minusButton() const { return minusButton_; }
    const std::shared_ptr<kit::Button>& plusButton() const { return plusButton_; }
    const std::string& cartId() const { return cartId_; }

protected:
    void viewDidLoad() override;

private:
    void createCartBar();
    std::shared_ptr<kit::Button> makeCountButton(double x, const char* image, int tag);
    void createCartButton();
    void plus();
    void minus();
    void showItemCount(CheckedInteger count);
    // Moves the cart's badge and total by `by` of this item and tells the delegate.
    void changeCart(long long by);
    void showCartCount(long long count);
    void showTotal(float total);
    CartItem item() const;

    std::shared_ptr<Goods> good_;
    std::weak_ptr<GoodDetailDelegate> delegate_;
    std::shared_ptr<kit::Label> countLabel_, priceLabel_, carCountLabel_;
    std::shared_ptr<kit::Button> bu_, minusButton_, plusButton_;
    std::string cartId_;
};

}  // namespace qb
