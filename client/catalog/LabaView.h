#pragma once

#include <memory>
#include <string>

#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace qb {

// The scrolling announcement strip: the text enters at the screen's right edge and leaves at the
// left of its band every 14 s, endlessly; BackInForeground (back in the foreground) starts it over.
class LabaView : public kit::View {
public:
    static constexpr double kHeight = 30;
    static constexpr double kPassSeconds = 14.0;

    static std::shared_ptr<LabaView> initWithTitle(const std::string& title, int type);

    void actionEvent();
    // Stops the scrolling; the value is ignored.
    void setTimer(const std::shared_ptr<void>& ignored);
    std::shared_ptr<void> timer() const { return nullptr; }

    const std::shared_ptr<kit::Label>& label() const { return label_; }

    LabaView(const std::string& title, int type);
    ~LabaView() override;

private:
    std::shared_ptr<kit::Label> label_;
};

}  // namespace qb
