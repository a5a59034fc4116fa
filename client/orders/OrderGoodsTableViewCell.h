#pragma once

#include <memory>
#include <string>

#include "client/data/OrderGoodsModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// One goods line of an order's detail on a white card, or a cream one with the gift marker for a line
// priced 0: marker, picture, name over price, count at the right.
class OrderGoodsTableViewCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "goodsIde";
    static constexpr double kRowHeight = 100;

    explicit OrderGoodsTableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void setLayoutWithModel(const OrderGoodsModel& line);

    const std::shared_ptr<kit::View>& card() const { return card_; }
    const std::shared_ptr<kit::ImageView>& marker() const { return marker_; }
    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }

private:
    kit::Rect nameFrame() const;

    std::shared_ptr<kit::View> card_;
    std::shared_ptr<kit::ImageView> marker_, picture_;
    std::shared_ptr<kit::Label> nameLabel_, priceLabel_, countLabel_;
};

}  // namespace qb
