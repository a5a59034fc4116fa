#include "client/location/AreaListModel.h"

#include "client/core/RecordFields.h"

namespace qb {

std::shared_ptr<AreaListModel> AreaListModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto area = std::make_shared<AreaListModel>();
    fillTextFields<AreaListModel>(*area, dictionary,
                                  {{"area_name", &AreaListModel::area_name},
                                   {"area_city", &AreaListModel::area_city},
                                   {"area_province", &AreaListModel::area_province},
                                   {"area_order", &AreaListModel::area_order},
                                   {"area_id", &AreaListModel::area_id}});
    return area;
}

}  // namespace qb
