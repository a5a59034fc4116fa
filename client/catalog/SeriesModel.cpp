#include "client/catalog/SeriesModel.h"

#include "client/core/RecordValues.h"

namespace qb {

std::shared_ptr<SeriesModel> SeriesModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto series = std::make_shared<SeriesModel>();
    using S = SeriesModel;
    fillJsonFields<S>(
        *series, dictionary,
        {{"cat_id", &S::cat_id}, {"cat_name", &S::cat_name}, {"pic", &S::pic}, {"cat_type", &S::cat_type}});
    series->list = recordsOf<ClassModel>(ServerValue::member(dictionary, "list"));
    return series;
}

}  // namespace qb
