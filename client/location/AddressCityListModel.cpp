/*
 * Reads a city code look-up answer. The seven flat city fields come through the field table, and
 * citylist is read separately and grouped by letter through CityManager.
 */
#include "client/location/AddressCityListModel.h"

#include "client/location/CityManager.h"

namespace qb {

const RecordFields<AddressCityListModel> AddressCityListModel::kFields{
    QB_FIELD(AddressCityListModel, city_ishot),     QB_FIELD(AddressCityListModel, city_id),
    QB_FIELD(AddressCityListModel, city_alpha),     QB_FIELD(AddressCityListModel, city_order),
    QB_FIELD(AddressCityListModel, city_baiducode), QB_FIELD(AddressCityListModel, city_name),
    QB_FIELD(AddressCityListModel, city_province)};

// Declares the citylist key and its shape beside the table, because initWithDictionary fills that
// key itself.
const std::vector<ValueShape::Field> AddressCityListModel::kKeysReadByHand = {
    {"citylist", &shapeFor<std::vector<std::shared_ptr<AddressCityModel>>>}};

std::shared_ptr<AddressCityListModel> AddressCityListModel::initWithDictionary(
    const AnswerValue& dictionary) {
    auto model = readShared<AddressCityListModel>(dictionary);
    // Replaces citylist with CityManager's letter grouping of the raw list under "citylist".
    model->citylist = CityManager::resolvingCityData(dictionary["citylist"]);
    return model;
}

}  // namespace qb
