#pragma once

#include <memory>
#include <string>

#include "client/catalog/ShopListCellDelegate.h"
#include "client/catalog/ShopModel.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

// A shop of a shop list on a white card: avatar, kind badge, name, two columns of facts whose phone
// numbers can be called, distance, minimum order. A pick-up point shows its address and a remark
// instead of the delivery terms, and a navigate button that asks the delegate for the route.
class ShopListCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ShopListCell";
    static constexpr double kRowHeight = 115;
    static constexpr int kRightInfoTag = 200;
    static constexpr const char* kPickUpRemark = "代售点仅支持到店购买";

    explicit ShopListCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void loadData(const std::shared_ptr<ShopModel>& shop);
    // Offers to call the number behind the tapped facts label.
    void tapEvent(const kit::View& label);
    // The navigate button: asks the delegate for the route to the row's shop.
    void location();

    // The answer's distance in metres as the row shows it: the value itself with "m" up to 1000 m,
    // else kilometres with one decimal after the row's own rounding.
    static std::string distanceText(const Shown<long long>& distance);

    std::shared_ptr<ShopListCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ShopListCellDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ShopModel>& shopModel() const { return shopModel_; }

    const std::shared_ptr<kit::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<kit::Label>& isVipLabel() const { return isVipLabel_; }
    const std::shared_ptr<kit::Label>& shopNameLabel() const { return shopNameLabel_; }
    const std::shared_ptr<kit::Label>& shopInforLabel() const { return shopInforLabel_; }
    const std::shared_ptr<kit::Label>& rightInfoLabel() const { return rightInfoLabel_; }
    const std::shared_ptr<kit::Label>& distabceLabel() const { return distabceLabel_; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::Label>& qiSOngLabel() const { return qiSOngLabel_; }
    const std::shared_ptr<kit::Label>& remakeLabel() const { return remakeLabel_; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<kit::Button>& locationBu() const { return locationBu_; }

private:
    void buildCard();
    std::shared_ptr<kit::Label> factsLabel(const kit::Rect& frame);
    void placeDistance();
    void fillPickUpPoint();

    std::shared_ptr<ShopModel> shopModel_;
    std::weak_ptr<ShopListCellDelegate> delegate_;
    std::shared_ptr<kit::View> card_;
    std::shared_ptr<kit::ImageView> iconView_, imageView_;
    std::shared_ptr<kit::Label> isVipLabel_, shopNameLabel_, shopInforLabel_, rightInfoLabel_, distabceLabel_;
    std::shared_ptr<kit::Label> qiSOngLabel_, remakeLabel_, addressLabel_;
    std::shared_ptr<kit::Button> locationBu_;
};

}  // namespace qb
