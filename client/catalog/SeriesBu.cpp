/*
 * A category button: the title takes the record's name and the tag takes its id, clamped to int.
 * The content-rect overrides put the picture in the top two thirds and the title in the bottom
 * quarter. setheiLight and setNormal switch the title between red and the normal colour.
 */
#include "client/catalog/SeriesBu.h"

#include <algorithm>
#include <limits>

#include "client/ui/Color16ToRgb.h"

namespace qb {

SeriesBu::SeriesBu(const kit::Rect& frame) : kit::Button(frame) {
    setTitleFont(kit::Font::systemFont(12));
    titleLabel().setTextAlignment(kit::TextAlignment::Center);
    setNormal();
}

void SeriesBu::loadData(const CategoryModel& category) {
    show(category.cat_name, category.cat_id);
}

void SeriesBu::loadData(const SeriesModel& series) {
    show(series.cat_name, series.cat_id);
}

void SeriesBu::show(const std::string& name, long long id) {
    setTitle(name);
    // A tag is an int: an id beyond it stands at its end rather than wrapping around.
    setTag(int(std::clamp<long long>(id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void SeriesBu::setheiLight() {
    setTitleColor(kit::Color::red());
}

void SeriesBu::setNormal() {
    setTitleColor(colorWithHexString("333333"));
}

kit::Rect SeriesBu::titleRectForContentRect(const kit::Rect&) const {
    double height = bounds().height();
    // For a 70-high button, the title is 17.5 high from y 52.5, and the picture is about 46.7 wide
    // and 44.7 high from y 2.
    return {0, height * 3 / 4, bounds().width(), height / 4};
}

kit::Rect SeriesBu::imageRectForContentRect(const kit::Rect& contentRect) const {
    double height = bounds().height();
    return {contentRect.width() / 2 - contentRect.height() / 3, 2, height * 2 / 3, height * 2 / 3 - 2};
}

}  // namespace qb
