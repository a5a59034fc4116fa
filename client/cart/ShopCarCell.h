#pragma once

#include <memory>
#include <string>

#include "client/cart/AddOrMinViewDelegate.h"
#include "client/cart/CartLinePanel.h"
#include "client/cart/ShopCarGoodModel.h"
#include "client/cart/shopCarCellDelegate.h"
#include "client/data/ServerCalls.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A plain line of the cart: picture, name, price, activity badge and the quantity stepper. The row
// changes the goods' count on the server itself (api::kCartEdit with the count over all the cart's
// lines of the goods, one more or one less) and deletes the line after asking (api::kCartDelete); after
// either the page reloads the cart.
class ShopCarCell : public kit::TableViewCell, public AddOrMinViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "ShopCarCell";
    static constexpr const char* kDeleteTitle = "提示";
    static constexpr const char* kDeleteMessage = "是否删除该商品";

    explicit ShopCarCell(std::string reuseIdentifier = kReuseIdentifier);

    virtual void loadData(const std::shared_ptr<ShopCarGoodModel>& model);
    // True hides the activity badge; false shows it when the line has an activity name.
    void showActName(bool hidden);

    void editCount(kit::Button& button) override;

    void setDelegate(std::weak_ptr<shopCarCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ShopCarGoodModel>& model() const { return model_; }
    const std::shared_ptr<CartLinePanel>& linePanel() const { return linePanel_; }
    const std::shared_ptr<AddOrMinView>& addview() const { return linePanel_->addview(); }
    const std::shared_ptr<kit::Label>& actLabel() const { return linePanel_->actLabel(); }

private:
    // Sends the line's change; the row lives until the answer, which reloads the page's cart.
    template <typename Request>
    void send(const Call<Request, NoPayload>& call, const std::type_identity_t<Request>& request);

    std::weak_ptr<shopCarCellDelegate> delegate_;
    std::shared_ptr<ShopCarGoodModel> model_;
    std::shared_ptr<CartLinePanel> linePanel_;
};

}  // namespace qb
