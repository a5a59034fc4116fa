#pragma once

#include <memory>
#include <string>

#include "client/data/AnswerShapes.h"
#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"

namespace qb {

// An advert of api::kAdList. Codes compare by integer value.
class BannerModel : public kit::Object {
public:
    static constexpr int kTypeCarousel = 1;
    static constexpr int kTypePopUp = 2;
    static constexpr int kTypeSplash = 3;
    static constexpr int kPlaceTop = 1;
    static constexpr int kPlaceLower = 2;
    static constexpr int kPlaceLottery = 4;

    static const RecordFields<BannerModel> kFields;

    static std::shared_ptr<BannerModel> initWithDictionary(const AnswerValue& dictionary);

    long long typeCode() const { return type; }
    long long placeCode() const { return place; }
    // The last "/"-separated part of `url`: the activity id.
    std::string activityId() const;

    std::string banner_id, pic;
    ShownText url;  // loaded only when sent as a text
    long long type = 0, place = 0;
    std::string range, range_ext, banner_order, status;
    std::string addtime, posttime, end_time;
};

}  // namespace qb
