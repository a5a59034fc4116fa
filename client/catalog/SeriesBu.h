#pragma once

#include <memory>
#include <string>

#include "client/catalog/CategoryModel.h"
#include "client/catalog/SeriesModel.h"
#include "kit/ui/Button.h"

namespace qb {

// A button of the category grid: the picture at the top, the name in the bottom quarter.
class SeriesBu : public kit::Button {
public:
    explicit SeriesBu(const kit::Rect& frame);

    // Title `cat_name`, tag the integer value of `cat_id`.
    void loadData(const CategoryModel& category);
    void loadData(const SeriesModel& series);
    void setheiLight();
    void setNormal();

    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;

private:
    void show(const std::string& name, long long id);
};

}  // namespace qb
