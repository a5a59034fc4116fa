#pragma once

#include <memory>

#include "client/catalog/ClassModel.h"
#include "kit/ui/CollectionReusableView.h"
#include "kit/ui/Label.h"

namespace qb {

// The title of a goods grid section: the sub-category's name between two green lines. The first
// section's header is tall (the shop page's top views sit in it) and has its title at the bottom.
class GoodSectionHeader : public kit::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "WaterfallHeader";
    static constexpr double kTitleHeight = 40;

    explicit GoodSectionHeader(const kit::Rect& frame);

    void loadData(const std::shared_ptr<ClassModel>& model);
    void setIsFirst(bool isFirst);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::View>& leftLine() const { return leftLine_; }
    const std::shared_ptr<kit::View>& rightLine() const { return rightLine_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::View> leftLine_, rightLine_;
};

}  // namespace qb
