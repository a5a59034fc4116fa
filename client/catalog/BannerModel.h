#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/base/Object.h"

namespace qb {

// An advert of api::kAdList. Fields keep the values as received; codes compare by integer value.
class BannerModel : public kit::Object {
public:
    static constexpr int kTypeCarousel = 1;
    static constexpr int kTypePopUp = 2;
    static constexpr int kTypeSplash = 3;
    static constexpr int kPlaceTop = 1;
    static constexpr int kPlaceLower = 2;
    static constexpr int kPlaceLottery = 4;

    static std::shared_ptr<BannerModel> initWithDictionary(const nlohmann::json& dictionary);

    long long typeCode() const;
    long long placeCode() const;
    // The last "/"-separated part of `url`: the activity id.
    std::string activityId() const;

    nlohmann::json banner_id, pic, url, type, place, range, range_ext, banner_order, status;
    nlohmann::json addtime, posttime, end_time;
};

}  // namespace qb
