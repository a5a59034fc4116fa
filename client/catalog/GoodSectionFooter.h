#pragma once

#include "kit/ui/CollectionReusableView.h"

namespace qb {

// The empty footer of a goods grid section (bottom space under the last one).
class GoodSectionFooter : public kit::CollectionReusableView {
public:
    static constexpr const char* kReuseIdentifier = "WaterfallFooter";

    using kit::CollectionReusableView::CollectionReusableView;
};

}  // namespace qb
