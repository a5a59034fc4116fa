/*
 * Maps the five answer fields onto SeriesModel's members, which lets readShared build a series
 * record from an answer dictionary.
 */
#include "client/catalog/SeriesModel.h"

namespace qb {

const RecordFields<SeriesModel> SeriesModel::kFields{
    QB_FIELD(SeriesModel, cat_id), QB_FIELD(SeriesModel, cat_name), QB_FIELD(SeriesModel, pic),
    QB_FIELD(SeriesModel, cat_type), QB_FIELD(SeriesModel, list)};

std::shared_ptr<SeriesModel> SeriesModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<SeriesModel>(dictionary);
}

}  // namespace qb
