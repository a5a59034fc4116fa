#pragma once

#include <string>

namespace qb {

class ResultViewController;

// Told which city the customer picked from the search results.
class ResultViewControllerDelegate {
public:
    virtual ~ResultViewControllerDelegate() = default;
    virtual void resultController(ResultViewController& controller, const std::string& cityName,
                                  const std::string& cityID) = 0;
};

}  // namespace qb
