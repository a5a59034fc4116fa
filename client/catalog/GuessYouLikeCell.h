#pragma once

#include <memory>
#include <string>

#include "client/catalog/ShopModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A row of the home page's guess-you-like list: picture, kind badge, name, distance and terms.
class GuessYouLikeCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "guess";
    static constexpr double kRowHeight = 110;

    explicit GuessYouLikeCell(const std::string& reuseIdentifier = kReuseIdentifier);

    void loadData(const std::shared_ptr<ShopModel>& shop);
    // "%dm" up to 1000 m, else kilometres with one decimal after the row's own rounding.
    static std::string distanceText(double metres);

    const std::shared_ptr<kit::ImageView>& picture() const { return picture_; }
    const std::shared_ptr<kit::Label>& isVipLabel() const { return isVipLabel_; }
    const std::shared_ptr<kit::Label>& shopNameLabel() const { return shopNameLabel_; }
    const std::shared_ptr<kit::Label>& disLabel() const { return disLabel_; }
    const std::shared_ptr<kit::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<ShopModel>& model() const { return model_; }

private:
    std::shared_ptr<kit::ImageView> picture_;
    std::shared_ptr<kit::Label> isVipLabel_, shopNameLabel_, disLabel_, priceLabel_;
    std::shared_ptr<ShopModel> model_;
};

}  // namespace qb
