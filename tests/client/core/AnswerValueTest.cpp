#include "client/data/AnswerValue.h"

#include <cmath>

#include <gtest/gtest.h>

#include "client/data/Money.h"
#include "client/data/RecordReader.h"
#include "client/data/ServerValue.h"

namespace qb {

namespace {

using nlohmann::json;

constexpr int kDepth = 512;

// Equal and of the same kind all the way down: a signed 5 is not an unsigned 5, nor -0.0 a 0.0.
bool sameValue(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameValue(it.value(), b.at(it.key()))) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>())) return false;
    return a.is_discarded() || a == b;
}

// The whole answer as JSON, or a discarded value when it cannot be read.
json parsed(const std::string& body) {
    auto document = AnswerDocument::parse(body, kDepth);
    return document.isReadable() ? document.root().toJson() : json(json::value_t::discarded);
}

// Every body reads to what nlohmann's own parser reads, failures included.
TEST(AnswerDocument, ReadsWhatNlohmannReads) {
    const std::string bodies[] = {
        R"({"code":0,"data":{"list":[{"id":"7","price":"12.50","n":3}],"total":1}})",
        // integers: signed, unsigned, past 64 bits (doubles), the signed zero
        "[0, -1, 5, 9223372036854775807, 9223372036854775808, 18446744073709551615]",
        "[18446744073709551616, -9223372036854775808, -9223372036854775809, 123456789012345678901234567890]",
        "-0",
        "[-0]",
        R"({"a":-0,"b":"-0"})",
        "[-0.0, 0.0, -0e0, 1-0]",
        // doubles: rounding, exponents, underflow, overflow (a failure)
        "[0.1, 1.7976931348623157e308, 4.9e-324, 2.2250738585072011e-308, 1E2, 1e-400, 3.14159265358979]",
        "1e400",
        "[-1.8e309]",
        "[1.]",
        "[.5]",
        "[01]",
        "[+1]",
        "[-]",
        // texts: escapes, surrogate pairs, lone surrogates (failures), NUL, raw control characters
        R"(["\u00e9\u4e2d\ud83d\ude00", "\"\\\/\b\f\n\r\t", "\u0000x"])",
        R"(["\ud800"])",
        R"(["\udc00x"])",
        R"(["\ud83d\u0041"])",
        "[\"a\tb\"]",
        "[\"a\x01\"]",
        "[\"\xff\"]",
        "[\"\xc3\"]",
        "[\"中文\"]",
        R"(["\x"])",
        // structure: twin keys, trailing commas and bytes, empty input, byte order mark, whitespace
        R"({"a":1,"a":2})",
        R"({"code":0,"data":{"shop_name":"A","post_tip":{"tip":"满50减5"},"post_tip":0}})",
        "[1,]",
        R"({"a":1,})",
        R"({"code":0} x)",
        "",
        "   ",
        "\xEF\xBB\xBF{\"a\":1}",
        " \t\r\n{ \"a\" : [ true , false , null ] } \n",
        std::string("{\"a\":1}\0", 8),
        "nul",
        "[true,fals]",
        "{1:2}",
        std::string(kDepth, '[') + std::string(kDepth, ']'),
        "\"" + std::string(2000, '{') + "\"",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(json(body).dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 80));
        auto read = parsed(body);
        auto expected = json::parse(body, nullptr, false);
        EXPECT_TRUE(sameValue(read, expected)) << read.dump() << " against " << expected.dump();
    }
}

TEST(AnswerDocument, RefusesBodiesNestedPastTheLimit) {
    for (const char* inner : {"1", "{\"a\":[}"}) {
        std::string deep = std::string(kDepth + 1, '[') + inner + std::string(kDepth + 1, ']');
        EXPECT_FALSE(AnswerDocument::parse(deep, kDepth).isReadable());
    }
}

// The parser of an ordinary answer is kept for the next one; the parser of a large answer, whose
// buffers have grown to many times its size, is let go with its document.
TEST(AnswerDocument, KeepsNoParserGrownByALargeAnswer) {
    const std::string usual = R"({"code":0,"data":[{"area_id":"1","area_name":"东城区"}]})";
    std::string large = R"({"code":0,"data":[)";
    while (large.size() < (std::size_t(8) << 20)) large += R"({"area_id":"1","area_name":"东城区"},)";
    large.back() = ']';
    large += '}';

    (void)AnswerDocument::parse(usual, kDepth);
    EXPECT_GE(AnswerDocument::idleCapacity(), usual.size()) << "kept for the next answer";
    {
        auto document = AnswerDocument::parse(large, kDepth);
        ASSERT_TRUE(document.isReadable());
        EXPECT_EQ(document.root()["data"].elements().back()["area_name"].text(), "东城区");
    }
    EXPECT_LT(AnswerDocument::idleCapacity(), large.size() / 2);
    auto next = AnswerDocument::parse(usual, kDepth);
    EXPECT_EQ(next.root()["data"].size(), 1u);
}

// A view into the parsed bytes reads every value as the same value held as JSON reads.
TEST(AnswerValue, ReadsTheParsedBytesAsTheSameValueHeldAsJson) {
    const char* values[] = {"\"12.50\"",
                            "12.5",
                            "3e9",
                            "-7",
                            "18446744073709551615",
                            "\" 12abc\"",
                            "true",
                            "null",
                            "\"\"",
                            "[1,2]",
                            "{\"a\":1}",
                            "\"１２\"",
                            "-0.0",
                            "123456789012345678901234567890"};
    for (const char* text : values) {
        SCOPED_TRACE(text);
        std::string body = std::string("{\"v\":") + text + "}";
        auto document = AnswerDocument::parse(body, kDepth);
        ASSERT_TRUE(document.isReadable());
        auto heldJson = json::parse(body);
        AnswerValue parsedView = document.root()["v"], jsonView = heldJson["v"];
        EXPECT_EQ(parsedView.text(), ServerValue::text(heldJson["v"]));
        EXPECT_EQ(parsedView.integer(), jsonView.integer());
        EXPECT_EQ(parsedView.checkedInteger(), jsonView.checkedInteger());
        EXPECT_EQ(parsedView.clampedInt(), jsonView.clampedInt());
        EXPECT_EQ(parsedView.decimal(), jsonView.decimal());
        EXPECT_EQ(parsedView.cents(), Money::cents(heldJson["v"]));
        EXPECT_EQ(parsedView.isNonEmptyText(), jsonView.isNonEmptyText());
        EXPECT_EQ(parsedView.size(), jsonView.size());
        EXPECT_TRUE(sameValue(parsedView.toJson(), heldJson["v"]));
    }
}

TEST(AnswerValue, FindsTheLastOfTwinKeysAndNothingInWhatIsNoObject) {
    auto document = AnswerDocument::parse(R"({"a":1,"b":[{"c":"x"}],"a":2})", kDepth);
    auto root = document.root();
    EXPECT_EQ(root["a"].integer(), 2);
    EXPECT_TRUE(root["missing"].isNull());
    EXPECT_TRUE(root["b"]["c"].isNull());
    ASSERT_EQ(root["b"].elements().size(), 1u);
    EXPECT_EQ(root["b"].elements()[0]["c"].text(), "x");
    EXPECT_TRUE(root["a"].elements().empty());
    EXPECT_EQ(root.members().size(), 3u);
}

// The records below print as the app's own do, though ADL does not look past this namespace.
using qb::operator<<;

struct Line {
    std::string name;
    CheckedInteger count;
    Cents price;
    long long kind = 5;
    nlohmann::json extra;
    friend bool operator==(const Line&, const Line&) = default;
    static const RecordFields<Line> kFields;
};
const RecordFields<Line> Line::kFields = {QB_FIELD(Line, name), QB_FIELD(Line, count), QB_FIELD(Line, price),
                                          recordField<&Line::kind, Line>("type"), QB_FIELD(Line, extra)};

struct Basket {
    std::string title;
    std::vector<Line> lines;
    std::optional<std::vector<std::shared_ptr<Line>>> gifts;
    static const RecordFields<Basket> kFields;
};
const RecordFields<Basket> Basket::kFields = {
    {QB_FIELD(Basket, title), QB_FIELD(Basket, lines), QB_FIELD(Basket, gifts)}, NullValue::EmptyText};

// A shop with its activity tip nested by value, as the shop page reads one.
struct Tip {
    std::string tip;
    Line line;
    friend bool operator==(const Tip&, const Tip&) = default;
    static const RecordFields<Tip> kFields;
};
const RecordFields<Tip> Tip::kFields = {QB_FIELD(Tip, tip), QB_FIELD(Tip, line)};

struct Shop {
    std::string shop_name;
    Tip post_tip;
    std::vector<Line> lines;
    friend bool operator==(const Shop&, const Shop&) = default;
    static const RecordFields<Shop> kFields;
};
const RecordFields<Shop> Shop::kFields = {QB_FIELD(Shop, shop_name), QB_FIELD(Shop, post_tip),
                                          QB_FIELD(Shop, lines)};

// A record reads each described key into its member by the member's type, from parsed bytes and
// from JSON alike; nulls, unknown keys and values of the wrong kind leave the defaults.
TEST(RecordFields, ReadEachKeyIntoItsTypedMember) {
    const std::string body = R"({"title":null,"unknown":1,"lines":[
        {"name":7,"count":"3","price":"12.505","type":"2","extra":{"k":[1]}},
        {"name":null,"count":"99999999999999999999","price":"1e3","type":null},
        "not a line"],"gifts":{}})";
    auto document = AnswerDocument::parse(body, kDepth);
    auto heldJson = json::parse(body);
    for (auto source : {document.root(), AnswerValue(heldJson)}) {
        auto basket = readAnswer<Basket>(source);
        EXPECT_EQ(basket.title, "");
        EXPECT_FALSE(basket.gifts.has_value());
        ASSERT_EQ(basket.lines.size(), 3u);
        EXPECT_EQ(basket.lines[0].name, "7");
        EXPECT_EQ(basket.lines[0].count, CheckedInteger(3));
        EXPECT_EQ(basket.lines[0].price.value, CheckedInteger(1251));
        EXPECT_EQ(basket.lines[0].kind, 2);
        EXPECT_EQ(basket.lines[0].extra, json({{"k", {1}}}));
        EXPECT_EQ(basket.lines[1].name, "");
        EXPECT_EQ(basket.lines[1].count, CheckedInteger::unreadable());
        EXPECT_EQ(basket.lines[1].price.value, CheckedInteger::unreadable());
        EXPECT_EQ(basket.lines[1].kind, 0);
        EXPECT_EQ(basket.lines[2].kind, 5);
    }
}

// The parsed bytes and nlohmann's fallback (which a body holding an integer -0 takes) read every
// record alike: of twin keys the last wins whole, a nested record included.
TEST(RecordFields, ReadTwinKeysAsNlohmannKeepsThem) {
    const char* bodies[] = {
        R"({"shop_name":"A","post_tip":{"tip":"满50减5"},"post_tip":0})",
        R"({"post_tip":{"tip":"满50减5"},"post_tip":{"line":{"name":"b"}}})",
        R"({"post_tip":{"tip":"满50减5","line":{"name":"a","count":2}},"post_tip":{"line":{"count":3}}})",
        R"({"post_tip":{"tip":"满50减5"},"post_tip":null})",
        R"({"post_tip":{"tip":"x","tip":"满50减5"},"lines":[{"name":"a"}],"lines":{}})",
        R"({"lines":[{"name":"a","name":"b","type":1}],"shop_name":"A","shop_name":7})",
        R"({"post_tip":0,"post_tip":{"tip":"满50减5"}})",
    };
    for (std::string body : bodies) {
        SCOPED_TRACE(body);
        auto fallbackBody = body;
        fallbackBody.insert(1, R"("z":-0,)");
        auto fast = AnswerDocument::parse(body, kDepth),
             fallback = AnswerDocument::parse(fallbackBody, kDepth);
        auto heldJson = json::parse(body);
        auto read = readAnswer<Shop>(fast.root());
        EXPECT_EQ(read, readAnswer<Shop>(fallback.root()));
        EXPECT_EQ(read, readAnswer<Shop>(AnswerValue(heldJson)));
    }
    auto tipOf = [](const char* body) {
        return readAnswer<Shop>(AnswerDocument::parse(body, kDepth).root()).post_tip.tip;
    };
    EXPECT_EQ(tipOf(R"({"shop_name":"A","post_tip":{"tip":"满50减5"},"post_tip":0})"), "");
    EXPECT_EQ(tipOf(R"({"post_tip":0,"post_tip":{"tip":"满50减5"}})"), "满50减5");
}

// A failing assertion shows a record by its fields, nested records and lists included, and money
// as money, rather than as the bytes of an object.
TEST(RecordFields, PrintEachFieldByItsKey) {
    Line line{"可乐", 3, {1250}, 2, json({{"k", {1}}})};
    Line unread{"", CheckedInteger::unreadable(), {CheckedInteger::unreadable()}, 0, nullptr};
    EXPECT_EQ(testing::PrintToString(line),
              R"(Line{count: 3, extra: {"k":[1]}, name: "可乐", price: ￥12.50, type: 2})");
    EXPECT_EQ(testing::PrintToString(unread),
              R"(Line{count: unreadable, extra: null, name: "", price: unreadable, type: 0})");
    EXPECT_EQ(testing::PrintToString(Cents{-5}), "￥-0.05");

    Basket basket{"篮", {line}, std::vector{std::make_shared<Line>(unread), std::shared_ptr<Line>()}};
    EXPECT_EQ(
        testing::PrintToString(basket),
        R"(Basket{gifts: [Line{count: unreadable, extra: null, name: "", price: unreadable, type: 0}, none], )"
        R"(lines: [Line{count: 3, extra: {"k":[1]}, name: "可乐", price: ￥12.50, type: 2}], title: "篮"})");
    EXPECT_EQ(testing::PrintToString(Basket{}), R"(Basket{gifts: none, lines: [], title: ""})");
}

}  // namespace

}  // namespace qb
