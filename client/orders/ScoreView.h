#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace qb {

// Five star buttons (tags 1 to 5) and the word of the chosen score after them. A tapped star k fills
// the stars up to k and makes k the score. It starts at five stars, "很满意".
class ScoreView : public kit::View {
public:
    static constexpr int kStars = 5;
    static constexpr double kWidth = 280;

    // Sized by itself, whatever frame it is given: 280 wide and one star high.
    explicit ScoreView(const kit::Rect& frame = {});

    void buEvent(const kit::Button& star);
    // "1" to "5".
    const std::string& score() const { return score_; }

    const std::vector<std::shared_ptr<kit::Button>>& stars() const { return stars_; }
    const std::shared_ptr<kit::Label>& wordLabel() const { return wordLabel_; }
    static double starSize();

private:
    void choose(int score);

    std::vector<std::shared_ptr<kit::Button>> stars_;
    std::shared_ptr<kit::Label> wordLabel_;
    std::string score_;
};

}  // namespace qb
