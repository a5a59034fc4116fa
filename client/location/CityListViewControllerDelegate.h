#pragma once

#include <map>
#include <string>

namespace qb {

class CityListViewController;

// Told the city and area the customer chose. Optional: a page that does not listen hears nothing.
class CityListViewControllerDelegate {
public:
    virtual ~CityListViewControllerDelegate() = default;
    // `regionInfo` has exactly "city_name_key", "city_id_key", "area_name_key" and "area_id_key".
    virtual void cityListSelected(CityListViewController&,
                                  const std::map<std::string, std::string>& /*regionInfo*/) {}
};

}  // namespace qb
