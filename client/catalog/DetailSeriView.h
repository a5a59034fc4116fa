#pragma once

#include <memory>
#include <vector>

#include "client/catalog/CategoryModel.h"
#include "client/catalog/SeriesBackView.h"
#include "client/catalog/SeriesModel.h"
#include "client/catalog/ShopDetailDataManger.h"

namespace qb {

// The shop page's panel of series buttons: one per series, the selected one highlighted. A click
// hands the series id to the click block first and highlights the button after, whatever the page
// made of it. `next` moves on to the following series that has sub-categories, wrapping round.
class DetailSeriView : public SeriesBackView {
public:
    static std::shared_ptr<DetailSeriView> initWithFrame(const kit::Rect& ignored = {});

    void setdata(const std::vector<std::shared_ptr<SeriesModel>>& series);
    // Selects and clicks every button of the record's `cat_id`; nothing when none matches.
    void loadData(const SeriesModel& series);
    void loadData(const CategoryModel& category);
    void buEvent(SeriesBu& button) override;
    void next();

    const std::shared_ptr<SeriesBu>& selectedButton() const { return selected_; }
    std::shared_ptr<ShopDetailDataManger> manger() const { return manger_.lock(); }
    void setManger(std::weak_ptr<ShopDetailDataManger> manger) { manger_ = std::move(manger); }
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }

    ~DetailSeriView() override;

private:
    void selectWithId(long long seriesId);
    bool hasClasses(const SeriesBu& button) const;

    std::shared_ptr<SeriesBu> selected_;
    std::weak_ptr<ShopDetailDataManger> manger_;
    int index_ = 0;
};

}  // namespace qb
