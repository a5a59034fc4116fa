#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/catalog/ShopScoreView.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

// What a score shows: its stars' pictures ("score-pre" full, "score-ko" half, "score-nor" empty) in
// order, or its "暂无评分" text.
using Stars = std::vector<std::string>;

inline Stars shownStars(const ShopScoreView& view) {
    Stars stars;
    for (auto& child : view.subviews()) {
        if (auto label = std::dynamic_pointer_cast<kit::Label>(child)) stars.push_back(label->text());
        if (std::dynamic_pointer_cast<kit::ImageView>(child)) stars.push_back(child->accessibilityLabel());
    }
    return stars;
}

// What every score under `root` shows that is not hidden, in the order of the views.
inline std::vector<Stars> shownScores(const kit::View& root) {
    std::vector<Stars> scores;
    if (root.isHidden()) return scores;
    if (auto score = dynamic_cast<const ShopScoreView*>(&root)) return {shownStars(*score)};
    for (auto& child : root.subviews())
        for (auto& stars : shownScores(*child)) scores.push_back(std::move(stars));
    return scores;
}

inline const Stars kFiveStars(5, "score-pre");
inline const Stars kNoScore{ShopScoreView::kNoScoreText};

}  // namespace qb
