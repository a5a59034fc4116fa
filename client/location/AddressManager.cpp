/*
 * Turns a list answer into the records a table shows and their row heights. Each height is
 * measured once, when the answer arrives, so the table's height query is only a lookup.
 * modelWithObject measures each record and starts a city-and-district geocode for any record
 * without a coordinate. It then replaces both the records and the heights before calling finish.
 * Each geocode answer reaches its record through a weak reference, so a record already dropped by
 * a newer answer is left alone.
 */
#include "client/location/AddressManager.h"

#include "client/core/QBLocationServie.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kTextInset = 30;
constexpr double kRowExtra = 110;
constexpr double kAddressFontSize = 14;

}  // namespace

void AddressManager::modelWithObject(Records records, const Finish& finish) {
    std::vector<double> heights;
    for (auto& model : records) {
        heights.push_back(heightForCellWithModel(*model));
        // Geocoding starts before the records are stored; its answer comes later and only sets
        // that record's coordinate.
        if (!model->hasCoordinate()) geocode(model);
    }
    addressLists_ = std::move(records);
    cell_heights_ = std::move(heights);
    if (finish) finish();
}

void AddressManager::geocode(const std::shared_ptr<AddressModel>& model) {
    std::weak_ptr<AddressModel> weak = model;
    QBLocationServie::sharedLocationService().locationCoordinateWithCity(
        model->cityname, model->district,
        [weak](const std::string&, kit::Coordinate coordinate) {
            auto record = weak.lock();
            if (record) record->setCoordinate(coordinate);
        },
        [] {});
}

std::string AddressManager::addressLine(const AddressModel& model) {
    return model.cityname + " " + model.district + " " + model.address;
}

double AddressManager::heightForCellWithModel(const AddressModel& model) {
    // Static, so it is taken from the main screen once, on the first call.
    static const double textWidth = kit::Screen::main().bounds().size.width - kTextInset;
    kit::TextLayoutOptions options;
    options.maxWidth = textWidth;
    options.lineBreak = kit::LineBreakMode::CharWrap;
    // Example: if the address line measures 34 high, the row is 144.
    return kit::measureText(addressLine(model), kit::Font::systemFont(kAddressFontSize), options).height +
           kRowExtra;
}

float AddressManager::cellHeightWithIndexPath(kit::IndexPath indexPath) const {
    // The row must be within the last list answer, since at() throws past its end.
    return float(cell_heights_.at(std::size_t(indexPath.row)));
}

}  // namespace qb
