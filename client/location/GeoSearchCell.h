#pragma once

#include <memory>

#include "client/location/GeoSearchManager.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A place row of the map picker: name over address. Row 0, the place nearest the pin, carries the
// small pin and a red-orange name.
class GeoSearchCell : public kit::TableViewCell {
public:
    static constexpr const char* kIdentifier = "kGeoCellIde";

    explicit GeoSearchCell(std::string reuseIdentifier = kIdentifier);

    // Shows the row's place and lays the row out for its position.
    void layoutCellWithModels(const GeoSearchManager::Models& models, kit::IndexPath indexPath);
    void layoutSubviews() override;

    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<kit::ImageView>& locationIcon() const { return locationIcon_; }

private:
    void uiLayoutWithIndexPath(kit::IndexPath indexPath);

    int row_ = 0;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> addressLabel_;
    std::shared_ptr<kit::ImageView> locationIcon_;
};

}  // namespace qb
