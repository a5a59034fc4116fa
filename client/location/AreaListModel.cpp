/*
 * Reads one area record: kFields lists the five string members the record reader fills, and
 * initWithDictionary makes a shared AreaListModel through readShared.
 */
#include "client/location/AreaListModel.h"

namespace qb {

const RecordFields<AreaListModel> AreaListModel::kFields{
    QB_FIELD(AreaListModel, area_name), QB_FIELD(AreaListModel, area_city),
    QB_FIELD(AreaListModel, area_province), QB_FIELD(AreaListModel, area_order),
    QB_FIELD(AreaListModel, area_id)};

std::shared_ptr<AreaListModel> AreaListModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<AreaListModel>(dictionary);
}

}  // namespace qb
