/*
 * Describes one advert record by its field table and derives the activity id from the last segment
 * of its link.
 */
#include "client/data/BannerModel.h"

namespace qb {

// The table that readShared uses to fill a BannerModel from a dictionary.
const RecordFields<BannerModel> BannerModel::kFields{
    QB_FIELD(BannerModel, banner_id), QB_FIELD(BannerModel, pic),          QB_FIELD(BannerModel, url),
    QB_FIELD(BannerModel, type),      QB_FIELD(BannerModel, place),        QB_FIELD(BannerModel, range),
    QB_FIELD(BannerModel, range_ext), QB_FIELD(BannerModel, banner_order), QB_FIELD(BannerModel, status),
    QB_FIELD(BannerModel, addtime),   QB_FIELD(BannerModel, posttime),     QB_FIELD(BannerModel, end_time)};

std::shared_ptr<BannerModel> BannerModel::initWithDictionary(const AnswerValue& dictionary) {
    return readShared<BannerModel>(dictionary);
}

std::string BannerModel::activityId() const {
    // For "a/b/42" this gives "42"; a url without a slash is returned whole, and one ending in "/"
    // gives empty.
    auto slash = url.text.rfind('/');
    return slash == std::string::npos ? url.text : url.text.substr(slash + 1);
}

}  // namespace qb
