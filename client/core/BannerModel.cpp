/*
 * Fills a banner record from a server dictionary by mapping keys to members, and derives integer
 * codes and an activity id from those raw values.
 */
#include "client/core/BannerModel.h"

#include "client/core/RecordValues.h"
#include "client/core/ServerValue.h"

namespace qb {

std::shared_ptr<BannerModel> BannerModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto banner = std::make_shared<BannerModel>();
    using B = BannerModel;
    // Each listed server key is paired with the member it fills.
    fillJsonFields<B>(*banner, dictionary,
                      {{"banner_id", &B::banner_id},
                       {"pic", &B::pic},
                       {"url", &B::url},
                       {"type", &B::type},
                       {"place", &B::place},
                       {"range", &B::range},
                       {"range_ext", &B::range_ext},
                       {"banner_order", &B::banner_order},
                       {"status", &B::status},
                       {"addtime", &B::addtime},
                       {"posttime", &B::posttime},
                       {"end_time", &B::end_time}});
    return banner;
}

long long BannerModel::typeCode() const {
    // The integer value of the raw type value; placeCode below does the same for place.
    return ServerValue::integer(type);
}

long long BannerModel::placeCode() const {
    return ServerValue::integer(place);
}

std::string BannerModel::activityId() const {
    std::string address = ServerValue::text(url);
    // The activity id is whatever follows the last '/': "a/b/57" gives "57", an address without a
    // slash is answered whole, and one ending in '/' gives the empty text.
    auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

}  // namespace qb
