#include "client/catalog/CategoryModel.h"

#include "client/core/RecordValues.h"
#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<CategoryModel> CategoryModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto category = std::make_shared<CategoryModel>();
    using C = CategoryModel;
    fillJsonFields<C>(*category, dictionary,
                      {{"cat_name", &C::cat_name},
                       {"cat_type", &C::cat_type},
                       {"cat_ids", &C::cat_ids},
                       {"cat_id", &C::cat_id},
                       {"pic", &C::pic}});
    return category;
}

long long CategoryModel::categoryId() const {
    return ServerValue::integer(cat_id);
}

std::string CategoryModel::joinedCatIds() const {
    std::string joined;
    if (!cat_ids.is_array()) return joined;
    for (const auto& id : cat_ids) {
        if (!joined.empty()) joined += ",";
        joined += ServerValue::text(id);
    }
    return joined;
}

}  // namespace qb
