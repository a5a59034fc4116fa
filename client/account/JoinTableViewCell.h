#pragma once

#include <memory>
#include <string>

#include "client/account/JoinModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// A brand row: a green heading, the text (three lines while closed, all of it when open) and an
// arrow that points the way the row will go.
class JoinTableViewCell : public kit::TableViewCell {
public:
    static constexpr double kClosedHeight = 100;

    explicit JoinTableViewCell(const std::string& reuseIdentifier);

    void fillCellWithModel(const JoinModel& model);
    void layoutSubviews() override;

    const std::shared_ptr<kit::Label>& cellTitle() const { return cellTitle_; }
    const std::shared_ptr<kit::Label>& cellContent() const { return cellContent_; }
    const std::shared_ptr<kit::ImageView>& arrowImage() const { return arrowImage_; }

private:
    std::shared_ptr<kit::Label> cellTitle_;
    std::shared_ptr<kit::Label> cellContent_;
    std::shared_ptr<kit::ImageView> arrowImage_;
};

}  // namespace qb
