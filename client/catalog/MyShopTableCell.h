#pragma once

#include <memory>
#include <string>

#include "client/catalog/MyShopModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A favourite shop on a white card: picture, kind badge, name, distance with a pin, the two order
// phones and the opening hours under a thin line.
class MyShopTableCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "shopCell";

    explicit MyShopTableCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void layoutWithModel(const std::shared_ptr<MyShopModel>& model);
    void layoutSubviews() override;

    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::Label>& badge() const { return badge_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& distanceLabel() const { return distanceLabel_; }
    const std::shared_ptr<kit::ImageView>& pin() const { return pin_; }
    const std::shared_ptr<kit::Label>& phoneLabel() const { return phoneLabel_; }
    const std::shared_ptr<kit::Label>& hoursLabel() const { return hoursLabel_; }
    const std::shared_ptr<kit::View>& separator() const { return separator_; }

private:
    std::shared_ptr<kit::ImageView> picture_, pin_;
    std::shared_ptr<kit::Label> badge_, nameLabel_, distanceLabel_, phoneLabel_, hoursLabel_;
    std::shared_ptr<kit::View> separator_;
};

}  // namespace qb
