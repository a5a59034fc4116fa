#pragma once

#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// The home-page chooser's last row: one button-look bar "管理我的收货地址". The bar takes no
// touches, so a tap selects the row.
class HeightAddressCell : public kit::TableViewCell {
public:
    static constexpr const char* kTitle = "管理我的收货地址";

    explicit HeightAddressCell(std::string reuseIdentifier = {});

    const std::shared_ptr<kit::Button>& bar() const { return bar_; }

private:
    std::shared_ptr<kit::Button> bar_;
};

}  // namespace qb
