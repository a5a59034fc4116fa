#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kit/base/Object.h"
#include "kit/gfx/Color.h"

namespace qb {

// One coupon ticket as the server sends it (api::kCouponList, a cart's "act_ticket", an order's
// "ticket_list"), made ready for display. Server fields keep the values as received, read through
// ServerValue; "ticket_price" is stored as its canonical decimal text, the dates in their short form.
class CouponModel : public kit::Object {
public:
    enum Status { Usable = 0, InUse = 1, Used = 2, Expired = 3 };

    // Any value: a non-dictionary gives a record with every server field empty.
    static std::shared_ptr<CouponModel> initWithDictionary(const nlohmann::json& dictionary);

    // The key-value entry point of every server key: nulls and unknown keys are ignored.
    void setValue(const nlohmann::json& value, const std::string& key);

    static kit::Color cellBackGroundColorWithCouponPrice(const std::string& price);
    // Whole days from now to the end ("yyyy-MM-dd HH:mm:ss" in the app's zone), never below 0.
    static std::int64_t remainDayCorrentDateToFinishDate(const std::string& finishDate);
    // "yyyy-MM-dd HH:mm:ss" → "yyyy/MM/dd" for both dates; an unreadable date becomes empty.
    void cutCouponUsingDate();

    long long statusCode() const;

    nlohmann::json act_id, discount_price, ticket_id, act_name, act_desc, ticket_price, code, start_date,
        user_id, status, end_date, start_price, label, notes;
    bool isSelect = false;
    kit::Color cellBackGroundColor;
    std::int64_t remainDay = 0;

    static const kit::Color kGreen;
    static const kit::Color kYellow;
    static const kit::Color kRed;
    static const kit::Color kBlue;
    static const kit::Color kGrey;
};

// The canonical text of the exact decimal number a text starts with ("10.00" → "10", "9.50" → "9.5",
// "1e3" → "1000"), "NaN" when it does not start with one. Digits are kept, never rounded.
std::string canonicalDecimalText(const std::string& text);

}  // namespace qb
