/*
 * Reads a home category from an answer through its field table, and joins its sub-category ids for
 * a category shortcut.
 */
#include "client/catalog/CategoryModel.h"

namespace qb {

const RecordFields<CategoryModel> CategoryModel::kFields{
    QB_FIELD(CategoryModel, cat_name), QB_FIELD(CategoryModel, cat_type), QB_FIELD(CategoryModel, cat_ids),
    QB_FIELD(CategoryModel, cat_id), QB_FIELD(CategoryModel, pic)};

std::shared_ptr<CategoryModel> CategoryModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<CategoryModel>(dictionary);
}

// A comma goes only between ids: ["3","7"] gives "3,7", one id gives just that id, and an empty
// list gives an empty string.
std::string CategoryModel::joinedCatIds() const {
    std::string joined;
    for (const auto& id : cat_ids) {
        if (!joined.empty()) joined += ",";
        joined += id;
    }
    return joined;
}

}  // namespace qb
