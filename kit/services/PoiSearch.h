#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/services/Location.h"
#include "kit/services/PendingReplies.h"

namespace kit {

struct PoiInfo {
    std::string name;
    std::string address;
    std::string city;
    Coordinate location;
};

struct PoiResult {
    std::vector<PoiInfo> pois;  // this page
    int totalPoiNum = 0;
    int currentPageIndex = 0;
    int pageNum = 0;  // number of pages
};

// Place search of the map service within one city, page by page. Accepting is told at once; the
// places come later on the main run loop with an error code (0 for success, "not found" for
// nothing matching).
class PoiSearch {
public:
    [[nodiscard]] bool searchInCity(const std::string& city, const std::string& keyword, int pageIndex,
                                    int pageCapacity);
    std::function<void(const PoiResult&, int error)> onResult;

    static PoiResult lookUp(const std::string& city, const std::string& keyword, int pageIndex,
                            int pageCapacity);

private:
    PendingReplies replies_;
};

}  // namespace kit
