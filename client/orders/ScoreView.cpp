/*
 * Builds a row of kStars square star buttons, tagged 1 to 5 from left to right, followed by a word
 * label. The score is kept as a string. The constructor and each tap both go through choose, which
 * sets the stars, the word and score_ together so they never disagree.
 */
#include "client/orders/ScoreView.h"

#include <array>

#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SmallScreen.h"

namespace qb {

namespace {

constexpr double kWordGap = 10;
constexpr double kWordWidth = 80;
const std::array<const char*, ScoreView::kStars> kWords = {"很差", "不满意", "一般", "满意", "很满意"};

}  // namespace

double ScoreView::starSize() {
    // The side of one star and the view's height: 30 on small screens, otherwise 40.
    return isSmallScreen() ? 30 : 40;
}

ScoreView::ScoreView(const kit::Rect& frame)
    : kit::View(kit::Rect{frame.origin, kit::Size{kWidth, starSize()}}) {
    double side = starSize();
    for (int k = 1; k <= kStars; ++k) {
        // Star k sits at x = (k − 1) × side. With side 40, star 5 spans 160 to 200, and the label
        // starts at 5 × 40 + 10 = 210.
        auto star = std::make_shared<kit::Button>(kit::Rect(double(k - 1) * side, 0, side, side));
        star->setTag(k);
        kit::addAction(*star, kit::ControlEvent::TouchUpInside,
                       [this](kit::Button& control) { buEvent(control); });
        addSubview(star);
        stars_.push_back(std::move(star));
    }
    wordLabel_ = std::make_shared<kit::Label>(kit::Rect(kStars * side + kWordGap, 0, kWordWidth, side));
    wordLabel_->setFont(kit::Font::systemFont(14));
    wordLabel_->setTextColor(colorWithHexString("9A9A9A"));
    addSubview(wordLabel_);
    choose(kStars);
}

void ScoreView::buEvent(const kit::Button& star) {
    choose(star.tag());
}

void ScoreView::choose(int score) {
    for (const auto& star : stars_)
        star->setImage(packageImage(star->tag() <= score ? "score-pre" : "score-nor"));
    // Star tags run from 1 to 5, so score − 1 indexes the five words. For example, 3 gives "一般".
    wordLabel_->setText(kWords.at(std::size_t(score - 1)));
    score_ = std::to_string(score);
}

}  // namespace qb
