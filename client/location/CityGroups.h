#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace qb {

// Letter groups of a city list: a city joins the first group of its `city_alpha` (exact text), the
// city "133" at the group's front and every other one at its back; the groups are then ordered by
// their letter as plain text (case-sensitive, byte by byte).
template <typename City>
using CityGroupList = std::vector<std::vector<std::shared_ptr<City>>>;

template <typename City>
void addToCityGroups(CityGroupList<City>& groups, std::shared_ptr<City> city) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](auto& members) { return members.front()->city_alpha == city->city_alpha; });
    if (group == groups.end())
        groups.push_back({std::move(city)});
    else if (city->city_id == "133")
        group->insert(group->begin(), std::move(city));
    else
        group->push_back(std::move(city));
}

template <typename City>
void sortCityGroups(CityGroupList<City>& groups) {
    std::stable_sort(groups.begin(), groups.end(),
                     [](auto& a, auto& b) { return a.front()->city_alpha < b.front()->city_alpha; });
}

}  // namespace qb
