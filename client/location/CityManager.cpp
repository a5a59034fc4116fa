/*
 * Reads the answer as a list of shared city records, files each into its letter group, then sorts
 * the groups before handing them back.
 */
#include "client/location/CityManager.h"

#include "client/data/RecordReader.h"

namespace qb {

CityGroupList<AddressCityModel> CityManager::resolvingCityData(const AnswerValue& cities) {
    CityGroupList<AddressCityModel> groups;
    for (auto& city : readAnswer<std::vector<std::shared_ptr<AddressCityModel>>>(cities))
        addToCityGroups(groups, std::move(city));
    sortCityGroups(groups);
    return groups;
}

}  // namespace qb
