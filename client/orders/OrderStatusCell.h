#pragma once

#include <memory>
#include <string>

#include "client/orders/OrderStatusManager.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

namespace qb {

// One entry of the status log on a timeline: the time of day, a dot on a vertical line, the title and
// the description. The line runs from the first row's dot to the last row's; only the first dot is
// green.
class OrderStatusCell : public kit::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "statusCell";
    static constexpr double kRowHeight = 64;

    // Where a row stands in the log, which decides its shape.
    enum class Shape { FirstOnly, First, Other, Last };

    explicit OrderStatusCell(const std::string& reuseIdentifier = kReuseIdentifier);

    // Fills the row at `indexPath` from its entry of `models` and shapes it by its place.
    void layoutWithModels(const OrderStatusManager::Entries& models, kit::IndexPath indexPath);
    void uiLayout();

    Shape shape() const { return shape_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::View>& statusDot() const { return statusDot_; }
    const std::shared_ptr<kit::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<kit::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<kit::View>& topLine() const { return topLine_; }
    const std::shared_ptr<kit::View>& bottomLine() const { return bottomLine_; }
    const std::shared_ptr<kit::View>& separatorLine() const { return separatorLine_; }

private:
    void setShape(Shape shape);

    Shape shape_ = Shape::FirstOnly;
    std::shared_ptr<kit::Label> timeLabel_, statusLabel_, infoLabel_;
    std::shared_ptr<kit::View> statusDot_, topLine_, bottomLine_, separatorLine_;
};

}  // namespace qb
