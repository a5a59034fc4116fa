#include "client/catalog/ClassModel.h"

#include "client/core/RecordValues.h"

namespace qb {

std::shared_ptr<ClassModel> ClassModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto model = std::make_shared<ClassModel>();
    using C = ClassModel;
    fillJsonFields<C>(*model, dictionary, {{"son_cat_id", &C::son_cat_id}, {"cat_name", &C::cat_name}});
    model->goods_list = recordsOf<Goods>(ServerValue::member(dictionary, "goods_list"));
    return model;
}

}  // namespace qb
