/*
 * Reads one sub-category of a series, with its goods list, from an answer through its field table.
 */
#include "client/catalog/ClassModel.h"

namespace qb {

const RecordFields<ClassModel> ClassModel::kFields{
    QB_FIELD(ClassModel, son_cat_id), QB_FIELD(ClassModel, cat_name), QB_FIELD(ClassModel, goods_list)};

std::shared_ptr<ClassModel> ClassModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<ClassModel>(dictionary);
}

}  // namespace qb
