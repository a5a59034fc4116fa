#pragma once

#include <string>

#include "client/core/StandInPage.h"

namespace qb {

// The goods search page, opened with the customer's search text.
class SearchGoodController : public StandInPage {
public:
    SearchGoodController() : StandInPage("搜索") {}
    const std::string& searchString() const { return searchString_; }
    void setSearchString(std::string text) { searchString_ = std::move(text); }

private:
    std::string searchString_;
};

}  // namespace qb
