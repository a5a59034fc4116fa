/*
 * Prepares a server coupon for display. initWithDictionary fills the record through kFields,
 * rewrites the price with canonicalDecimalText, picks a colour from the price and status, counts
 * the remaining days from the long end date, and only then shortens both dates. The order matters:
 * remainDayCorrentDateToFinishDate parses kLongDate, which the shortened "yyyy/MM/dd" text would
 * no longer match.
 */
#include "client/data/CouponModel.h"

#include <cctype>
#include <cstdlib>

#include "client/data/ServerValue.h"
#include "kit/base/Dates.h"
#include "kit/base/WallClock.h"

namespace qb {

namespace {

const char* const kLongDate = "yyyy-MM-dd HH:mm:ss";
const char* const kShortDate = "yyyy/MM/dd";
// Used to turn the seconds between now and the end date into days.
constexpr double kSecondsPerDay = 86400;
// The most zeros an exponent may add to a face value's digits: the platform's decimal numbers reach
// 10^127 at most, and an exponent of six digits would otherwise make a text of a million.
constexpr long long kMostAddedZeros = 127;

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The digits of `text` from `at` on; `at` ends after them.
std::string digitsFrom(const std::string& text, size_t& at) {
    // Stops at the first non-digit or at the end; `at` is left there for the caller to continue
    // from.
    size_t start = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return text.substr(start, at - start);
}

// The exponent after a mantissa, when a complete one follows ("e", an optional sign, digits).
long long exponentFrom(const std::string& text, size_t at) {
    // An absent or incomplete exponent ("1e", "1e+") counts as 0, so the mantissa stands alone.
    if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return 0;
    size_t digitsAt = at + 1;
    bool negative = false;
    if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-'))
        negative = text[digitsAt++] == '-';
    std::string digits = digitsFrom(text, digitsAt);
    // More than six digits is also treated as no exponent, which keeps atoll well inside long
    // long.
    if (digits.empty() || digits.size() > 6) return 0;
    long long exponent = std::atoll(digits.c_str());
    return negative ? -exponent : exponent;
}

std::string shortDate(const std::string& longDate) {
    auto seconds = kit::parseDate(longDate, kLongDate);
    // An unparseable date yields empty text instead of a formatted epoch.
    return seconds ? kit::formatDate(*seconds, kShortDate) : std::string();
}

}  // namespace

const kit::Color CouponModel::kGreen = kit::Color::rgb255(130, 205, 68);
const kit::Color CouponModel::kYellow = kit::Color::rgb255(253, 194, 49);
const kit::Color CouponModel::kRed = kit::Color::rgb255(251, 83, 89);
const kit::Color CouponModel::kBlue = kit::Color::rgb255(63, 192, 249);
const kit::Color CouponModel::kGrey = kit::Color::rgb255(193, 193, 193);

// Splits the leading number into sign, whole digits and fraction digits, then places the decimal
// point after the whole digits, shifted by the exponent. For "12.50e1" the digits are "1250" with
// the point at 3, giving "125" and "0", which trims to "125". For "0.05" the digits are "005" with
// the point at 1; the whole part trims to nothing and is restored to "0", giving "0.05".
std::string canonicalDecimalText(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::string whole = digitsFrom(text, at);
    std::string fraction;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = digitsFrom(text, at);
    }
    // A lone sign, a bare point or text with no digits gives "NaN".
    if (whole.empty() && fraction.empty()) return "NaN";
    // Shift the point by the exponent, then trim zeros on both ends.
    long long exponent = exponentFrom(text, at);
    std::string digits = whole + fraction;
    long long point = static_cast<long long>(whole.size()) + exponent;
    auto size = static_cast<long long>(digits.size());
    // Rejected before any padding, so an exponent such as 999999 cannot build a huge string.
    if (-point > kMostAddedZeros || point - size > kMostAddedZeros) return "NaN";
    if (point < 0) {
        // A point left of the digits is padded with leading zeros: "5e-2" becomes "005" with the
        // point at 0.
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    } else if (point > size) {
        digits.append(static_cast<size_t>(point - size), '0');
    }
    std::string integerPart = digits.substr(0, static_cast<size_t>(point));
    std::string fractionPart = digits.substr(static_cast<size_t>(point));
    integerPart.erase(0, integerPart.find_first_not_of('0') == std::string::npos
                             ? integerPart.size()
                             : integerPart.find_first_not_of('0'));
    fractionPart.erase(fractionPart.find_last_not_of('0') + 1);
    if (integerPart.empty()) integerPart = std::string("0");  // a literal sets off a false alarm of GCC 12
    std::string canonical = fractionPart.empty() ? integerPart : integerPart + "." + fractionPart;
    bool zero = canonical == "0";
    // The sign is dropped from zero, so "-0.00" gives "0".
    return negative && !zero ? "-" + canonical : canonical;
}

// Lists the server keys readShared copies into the members of the same name.
const RecordFields<CouponModel> CouponModel::kFields = {
    QB_FIELD(CouponModel, act_id),    QB_FIELD(CouponModel, discount_price),
    QB_FIELD(CouponModel, ticket_id), QB_FIELD(CouponModel, act_name),
    QB_FIELD(CouponModel, act_desc),  QB_FIELD(CouponModel, ticket_price),
    QB_FIELD(CouponModel, code),      QB_FIELD(CouponModel, start_date),
    QB_FIELD(CouponModel, user_id),   QB_FIELD(CouponModel, status),
    QB_FIELD(CouponModel, end_date),  QB_FIELD(CouponModel, start_price),
    QB_FIELD(CouponModel, label),     QB_FIELD(CouponModel, notes),
};

std::shared_ptr<CouponModel> CouponModel::initWithDictionary(const AnswerValue& dictionary) {
    auto coupon = readShared<CouponModel>(dictionary);
    // The price is left unset when the server did not send it.
    if (coupon->ticket_price) coupon->ticket_price = canonicalDecimalText(*coupon->ticket_price);
    auto status = coupon->statusCode();
    // Only usable and in-use coupons get a colour from their price; every other status is grey.
    coupon->cellBackGroundColor = status == Usable || status == InUse
                                      ? cellBackGroundColorWithCouponPrice(coupon->ticket_price.value_or(""))
                                      : kGrey;
    coupon->remainDay = remainDayCorrentDateToFinishDate(coupon->end_date);
    coupon->cutCouponUsingDate();
    return coupon;
}

kit::Color CouponModel::cellBackGroundColorWithCouponPrice(const std::string& price) {
    // Prices repeat the colour cycle every 40: 1–10 yellow, 11–20 red, 21–30 blue, 31–39 and
    // multiples of 40 green. The default is reachable only through a negative remainder.
    long long remainder = ServerValue::integer(price) % 40;
    if (remainder == 0) return kGreen;
    switch ((remainder - 1) / 10) {
        case 0:
            return kYellow;
        case 1:
            return kRed;
        case 2:
            return kBlue;
        case 3:
            return kGreen;
        default:
            return kGrey;
    }
}

std::int64_t CouponModel::remainDayCorrentDateToFinishDate(const std::string& finishDate) {
    // An unreadable date counts as time 0, which lies in the past and so gives 0 days.
    double end = kit::parseDate(finishDate, kLongDate).value_or(0);
    auto days = static_cast<std::int64_t>((end - kit::WallClock::now()) / kSecondsPerDay);
    // The day count truncates and then gets one added: an end 1.5 days ahead gives 1 + 1 = 2, and
    // an end less than a day ahead gives 1.
    return days < 0 ? 0 : days + 1;
}

void CouponModel::cutCouponUsingDate() {
    start_date = shortDate(start_date);
    end_date = shortDate(end_date);
}

}  // namespace qb
