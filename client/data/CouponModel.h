#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/data/AnswerValue.h"
#include "client/data/RecordReader.h"
#include "kit/base/Object.h"
#include "kit/gfx/Color.h"

namespace qb {

// One coupon ticket as the server sends it (api::kCouponList, a cart's "act_ticket", an order's
// "ticket_list"), made ready for display. The texts it draws are kept as sent; "ticket_price" as its
// canonical decimal text (none when not sent), the dates in their short form; the discount it takes
// off an order is in cents.
class CouponModel : public kit::Object {
public:
    enum Status { Usable = 0, InUse = 1, Used = 2, Expired = 3 };

    static const RecordFields<CouponModel> kFields;

    // Any value: a non-dictionary gives a record with every server field empty. Nulls and unknown
    // keys are ignored.
    static std::shared_ptr<CouponModel> initWithDictionary(const AnswerValue& dictionary);

    static kit::Color cellBackGroundColorWithCouponPrice(const std::string& price);
    // Whole days from now to the end ("yyyy-MM-dd HH:mm:ss" in the app's zone), never below 0.
    static std::int64_t remainDayCorrentDateToFinishDate(const std::string& finishDate);
    // "yyyy-MM-dd HH:mm:ss" → "yyyy/MM/dd" for both dates; an unreadable date becomes empty.
    void cutCouponUsingDate();

    long long statusCode() const { return status; }

    std::string act_id;
    Cents discount_price;
    std::string ticket_id, act_name, act_desc;
    std::optional<std::string> ticket_price;
    std::string code, start_date, user_id;
    long long status = 0;
    std::string end_date, start_price, label, notes;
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
