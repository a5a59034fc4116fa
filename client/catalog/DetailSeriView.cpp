/*
 * Keeps the series panel's one selected button: loadData picks a button by id, and next walks
 * forward to a series the shared manager lists sub-categories for. Each choice made through
 * loadData, and the one next clicks, runs through buEvent.
 */
#include "client/catalog/DetailSeriView.h"

#include <algorithm>
#include <string>

#include "kit/base/Log.h"

namespace qb {

std::shared_ptr<DetailSeriView> DetailSeriView::initWithFrame(const kit::Rect&) {
    return std::make_shared<DetailSeriView>();
}

DetailSeriView::~DetailSeriView() {
    kit::log("选项按钮释放了");
}

void DetailSeriView::setdata(const std::vector<std::shared_ptr<SeriesModel>>& series) {
    layOut(series);
}

void DetailSeriView::loadData(const SeriesModel& series) {
    selectWithId(series.cat_id);
}

void DetailSeriView::loadData(const CategoryModel& category) {
    selectWithId(category.categoryId());
}

// Each button whose tag equals the id is highlighted and clicked; with no match, the earlier
// selection stays.
void DetailSeriView::selectWithId(long long seriesId) {
    for (auto& button : buttons()) {
        if (button->tag() != seriesId) continue;
        button->setheiLight();
        buEvent(*button);
        selected_ = button;
    }
}

void DetailSeriView::buEvent(SeriesBu& button) {
    SeriesBackView::buEvent(button);
    for (auto& each : buttons()) each->setNormal();
    button.setheiLight();
    selected_ = button.sharedAs<SeriesBu>();
}

void DetailSeriView::next() {
    if (!selected_) return;
    auto all = buttons();
    auto at =
        std::find_if(all.begin(), all.end(), [&](auto& button) { return button->tag() == selected_->tag(); });
    if (at == all.end()) return;
    // With four buttons and index 2 selected, the steps visit 3, 0, 1, then 2. The first one with
    // sub-categories is clicked, and each skipped one is stored as selected_ along the way.
    std::size_t start = std::size_t(at - all.begin());
    // One round at most: the last candidate is the selected series itself.
    for (std::size_t step = 1; step <= all.size(); ++step) {
        auto& candidate = all[(start + step) % all.size()];
        if (hasClasses(*candidate)) return buEvent(*candidate);
        selected_ = candidate;
    }
}

bool DetailSeriView::hasClasses(const SeriesBu& button) const {
    // With the manager gone, every button counts as having sub-categories, so next clicks the
    // following one.
    auto goods = manger_.lock();
    return !goods || !goods->getAclssArrayWith(std::to_string(button.tag())).empty();
}

}  // namespace qb
