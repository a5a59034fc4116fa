#pragma once

#include <memory>

#include "client/data/AddressModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The delivery-address row of the cart and the order confirmation: a white card with the consignee,
// the phone and the whole address on as many lines as it needs, over a thin striped ribbon. Its
// height is worked out by reloadData.
class ShopCarAddressCell : public kit::TableViewCell {
public:
    static constexpr const char* kConsigneeCaption = "收货人: ";
    static constexpr const char* kAddressCaption = "详细地址: ";

    ShopCarAddressCell();

    // Fills and sizes the card; nothing given, nothing changes.
    void reloadData(const std::shared_ptr<AddressModel>& address);
    // The ribbon's bottom + 10 while the phone label holds a text, else 0.
    double height() const;
    // The order confirmation's row has no arrow.
    void hiddenArrow();

    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<kit::View>& card() const { return card_; }
    const std::shared_ptr<kit::ImageView>& ribbon() const { return ribbon_; }
    const std::shared_ptr<kit::ImageView>& arrow() const { return arrow_; }

private:
    std::shared_ptr<kit::View> card_;
    std::shared_ptr<kit::Label> nameLabel_, phoneLabel_, addressLabel_, addressCaption_;
    std::shared_ptr<kit::ImageView> ribbon_, arrow_;
};

}  // namespace qb
