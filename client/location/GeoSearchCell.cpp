/*
 * Builds a two-line place row for the map picker. The constructor makes the name label, the
 * address label and the pin icon once. layoutCellWithModels fills the labels from the model at the
 * row's index. uiLayoutWithIndexPath records the row and restyles the cell, so layoutSubviews can
 * put the name after the pin only on row 0.
 */
#include "client/location/GeoSearchCell.h"

#include "client/ui/PackageImage.h"

namespace qb {

namespace {

const kit::Color kNearestColor = kit::Color::rgb255(251, 44, 10);
constexpr double kLineHeight = 30;

}  // namespace

GeoSearchCell::GeoSearchCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    nameLabel_ = std::make_shared<kit::Label>();
    nameLabel_->setFont(kit::Font::systemFont(15));
    addressLabel_ = std::make_shared<kit::Label>();
    addressLabel_->setFont(kit::Font::systemFont(14));
    locationIcon_ = std::make_shared<kit::ImageView>(packageImage("location_map_small"));
    for (const auto& view :
         std::initializer_list<std::shared_ptr<kit::View>>{nameLabel_, addressLabel_, locationIcon_})
        contentView()->addSubview(view);
}

void GeoSearchCell::layoutCellWithModels(const GeoSearchManager::Models& models, kit::IndexPath indexPath) {
    uiLayoutWithIndexPath(indexPath);
    // Models is a vector, so at() throws when the row is past the list's end; the cell does not
    // check this itself.
    auto& model = *models.at(std::size_t(indexPath.row));
    nameLabel_->setText(model.name);
    addressLabel_->setText(model.address);
}

void GeoSearchCell::uiLayoutWithIndexPath(kit::IndexPath indexPath) {
    row_ = indexPath.row;
    bool nearest = row_ == 0;
    locationIcon_->setHidden(!nearest);
    nameLabel_->setTextColor(nearest ? kNearestColor : kit::Color::black());
    addressLabel_->setTextColor(nearest ? kit::Color::black() : kit::Color::lightGray());
    setNeedsLayout();
}

void GeoSearchCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    double width = bounds().size.width;
    // Row 0 moves the name to x 33, clear of the 12-wide pin at x 15; other rows start the name at
    // 15, like the address.
    double nameX = row_ == 0 ? 33 : 15;
    locationIcon_->setFrame({15, 7, 12, 16});
    nameLabel_->setFrame({nameX, 0, width - nameX, kLineHeight});
    addressLabel_->setFrame({15, kLineHeight, width - 15, kLineHeight});
}

}  // namespace qb
