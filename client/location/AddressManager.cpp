#include "client/location/AddressManager.h"

#include "client/core/QBLocationServie.h"
#include "client/core/ServerValue.h"
#include "kit/base/Format.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kTextInset = 30;
constexpr double kRowExtra = 110;
constexpr double kAddressFontSize = 14;

}  // namespace

void AddressManager::modelWithObject(const nlohmann::json& list, const Finish& finish) {
    Records records;
    std::vector<double> heights;
    if (list.is_array())
        for (auto& dictionary : list) {
            auto model = AddressModel::initWithDictionary(dictionary);
            records.push_back(model);
            heights.push_back(heightForCellWithModel(*model));
            if (lacksCoordinate(*model)) geocode(model);
        }
    addressLists_ = std::move(records);
    cell_heights_ = std::move(heights);
    if (finish) finish();
}

bool AddressManager::lacksCoordinate(const AddressModel& model) {
    return ServerValue::decimal(AddressModel::textOf(model.lat)) < 1;
}

void AddressManager::geocode(const std::shared_ptr<AddressModel>& model) {
    std::weak_ptr<AddressModel> weak = model;
    QBLocationServie::sharedLocationService().locationCoordinateWithCity(
        AddressModel::textOf(model->cityname), AddressModel::textOf(model->district),
        [weak](const std::string&, kit::Coordinate coordinate) {
            auto record = weak.lock();
            if (!record) return;
            record->lat = kit::format("%lf", coordinate.latitude);
            record->lng = kit::format("%lf", coordinate.longitude);
        },
        [] {});
}

std::string AddressManager::addressLine(const AddressModel& model) {
    return AddressModel::textOf(model.cityname) + " " + AddressModel::textOf(model.district) + " " +
           AddressModel::textOf(model.address);
}

double AddressManager::heightForCellWithModel(const AddressModel& model) {
    static const double textWidth = kit::Screen::main().bounds().size.width - kTextInset;
    kit::TextLayoutOptions options;
    options.maxWidth = textWidth;
    options.lineBreak = kit::LineBreakMode::CharWrap;
    return kit::measureText(addressLine(model), kit::Font::systemFont(kAddressFontSize), options).height +
           kRowExtra;
}

float AddressManager::cellHeightWithIndexPath(kit::IndexPath indexPath) const {
    return float(cell_heights_.at(std::size_t(indexPath.row)));
}

}  // namespace qb
