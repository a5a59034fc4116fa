#pragma once

#include "kit/ui/View.h"

namespace qb {

// The small turning picture of the loading panels: always 50 x 50 at (0, 0), whatever frame is
// asked for, turning 0.375 times a second from its creation.
class LoadingRotateView : public kit::View {
public:
    static constexpr double kSide = 50;

    explicit LoadingRotateView(const kit::Rect& frame = {});
};

}  // namespace qb
