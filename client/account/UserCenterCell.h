#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A row of the user centre's menu: a white band with the icon, the title and an arrow, under a
// grey gap that separates it from the row above.
class UserCenterCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "usercenterIde";
    static constexpr double kHeight = 60;
    static constexpr double kGapHeight = 14;

    UserCenterCell();

    void setIcon(const kit::Image& icon) { headImage_->setImage(icon); }
    void setTitle(const std::string& title) { titleLabel_->setText(title); }

    const std::shared_ptr<kit::View>& whiteView() const { return whiteView_; }
    const std::shared_ptr<kit::ImageView>& headImage() const { return headImage_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& arrowImage() const { return arrowImage_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<kit::View> whiteView_;
    std::shared_ptr<kit::ImageView> headImage_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> arrowImage_;
};

}  // namespace qb
