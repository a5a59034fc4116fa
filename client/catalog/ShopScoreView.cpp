#include "client/catalog/ShopScoreView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/data/ServerValue.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

namespace {

constexpr double kLowestScore = 0.3;

// The picture of each star for a score: full ones, then one full or half for the fraction, then empty.
// A score past five fills every star; capped first, its whole part always fits the count of stars.
std::vector<const char*> starsFor(double score) {
    score = std::min(score, double(ShopScoreView::kStars));
    int whole = int(std::floor(score));
    double fraction = score - whole;
    std::vector<const char*> stars(std::size_t(whole), "score-pre");
    if (fraction > 0.5)
        stars.push_back("score-pre");
    else if (fraction > 0.05)
        stars.push_back("score-ko");
    while (stars.size() < std::size_t(ShopScoreView::kStars)) stars.push_back("score-nor");
    return stars;
}

}  // namespace

void ShopScoreView::setScore(const nlohmann::json& score) {
    bool known = score.is_number() || score.is_string();
    setScore(known ? std::optional(ServerValue::decimal(score)) : std::nullopt);
}

void ShopScoreView::setScore(std::optional<double> score) {
    for (auto shown = subviews(); auto& view : shown) view->removeFromSuperview();
    double value = score.value_or(0);
    // Below the lowest score, or no number at all (NaN).
    if (!score || !(value >= kLowestScore)) {
        auto label = std::make_shared<kit::Label>(bounds());
        label->setText(kNoScoreText);
        label->setFont(kit::Font::systemFont(14));
        label->setTextColor(colorWithHexString("9A9A9A"));
        addSubview(label);
        return;
    }
    double side = bounds().height(), step = bounds().width() / kStars;
    auto stars = starsFor(value);
    for (std::size_t k = 0; k < stars.size(); ++k) {
        auto star = std::make_shared<kit::ImageView>(kit::Rect(double(k) * step, 0, side, side));
        star->setImage(packageImage(stars[k]));
        star->setAccessibilityLabel(stars[k]);
        addSubview(star);
    }
}

}  // namespace qb
