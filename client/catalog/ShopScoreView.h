#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "kit/ui/View.h"

namespace qb {

// A score as five stars (full, half, empty), or "暂无评分" below 0.3 or without a score.
class ShopScoreView : public kit::View {
public:
    static constexpr const char* kNoScoreText = "暂无评分";
    static constexpr int kStars = 5;

    using kit::View::View;
    // A text number (or a number); anything else reads as no score. Replaces the score shown before.
    void setScore(const nlohmann::json& score);
    // A record's score; none reads as no score.
    void setScore(std::optional<double> score);
};

}  // namespace qb
