#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"

namespace qb {

// The rating's tags as round buttons, two to a row. A tap chooses a tag or, when it is chosen already,
// lets it go; the chosen ones are kept in the order they were chosen.
class TagView : public kit::View {
public:
    static constexpr double kRowStep = 40;
    static constexpr double kTagHeight = 30;

    explicit TagView(const kit::Rect& frame = {}) : kit::View(frame) {}

    // One button per tag; the view's height becomes (n + 1) x 20.
    void loadTags(const std::vector<std::string>& tags);
    void buEvent(kit::Button& tag);
    // Each chosen tag after a comma: ",A,B"; "" when none is chosen.
    const std::string& commendString() const { return commendString_; }

    const std::vector<std::shared_ptr<kit::Button>>& buttons() const { return buttons_; }

private:
    std::vector<std::shared_ptr<kit::Button>> buttons_;
    std::string commendString_;
};

}  // namespace qb
