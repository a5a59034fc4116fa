/*
 * Checks the request signature directly and over HTTP. canonicalText joins the non-empty fields as
 * key=value pairs in byte order. sign hashes that text plus the salt with MD5 and returns
 * lower-case hex, and accepts compares a form's "sign" field against that result. The HTTP cases
 * post through postUnsigned, so the server's own check decides the outcome rather than the
 * fixture. Every refusal is expected as status 200 with a BadSignature code and a non-empty
 * message.
 */
#include "server/RequestSignature.h"

#include <gtest/gtest.h>

#include "server/Envelope.h"
#include "tests/support/DemoServerFixture.h"

namespace {

using demo::FieldMap;
using demo::RequestSignature;

// Each case traces one rule. The empty "remark" and the lone empty "only" vanish, and a "sign" key
// never enters its own text. Order is plain byte order, so "Z" sorts before "_" and "_" before
// "a", and "shop_id" precedes "shopid" because "_" is below "i". Non-ASCII values and spaces
// appear exactly as given, not URL-encoded.
TEST(RequestSignature, CanonicalTextLeavesOutEmptyValuesAndSortsKeysByCharacterCode) {
    struct Case {
        FieldMap fields;
        std::string expected;
    };
    const Case cases[] = {
        {{{"shop_id", "12"}, {"goods_id", "7"}, {"remark", ""}}, "goods_id=7&shop_id=12"},
        // Upper case before "_" before lower case; no locale, no case folding.
        {{{"a", "1"}, {"_", "2"}, {"Z", "3"}, {"z", "4"}}, "Z=3&_=2&a=1&z=4"},
        {{{"shopid", "1"}, {"shop_id", "2"}}, "shop_id=2&shopid=1"},
        {{{"sign", "whatever"}, {"b", "2"}}, "b=2"},
        {{{"only", ""}}, ""},
        {{{"name", "张三"}, {"city", "北京 朝阳"}}, "city=北京 朝阳&name=张三"},
    };
    for (const auto& c : cases) EXPECT_EQ(RequestSignature::canonicalText(c.fields), c.expected);
}

// The empty remark drops out, city_id sorts ahead of shop_id, and the salt is appended with no
// separator before hashing.
TEST(RequestSignature, SignIsLowerCaseMd5OfCanonicalTextAndSalt) {
    RequestSignature signature("abcdefghij0123456789");
    // MD5 of "city_id=133&shop_id=12abcdefghij0123456789"
    EXPECT_EQ(signature.sign({{"shop_id", "12"}, {"city_id", "133"}, {"remark", ""}}),
              "cb65a740417023b5a352df4cace1021a");
}

// An empty field map passes with no sign at all, while the same fields without a sign fail. A sign
// made with another salt also fails.
TEST(RequestSignature, AcceptsOnlyTheRightSignAndNoSignWithoutFields) {
    RequestSignature signature("abcdefghij0123456789");
    FieldMap fields{{"mobile", "13800000000"}, {"type_id", "3"}};
    auto right = fields;
    right["sign"] = signature.sign(fields);
    auto wrong = fields;
    wrong["sign"] = RequestSignature("another0123456789abc").sign(fields);
    auto upperCase = right;
    // The copy keeps the same hash digits in upper case, so its refusal shows the comparison is
    // case-sensitive. The cast to unsigned char keeps std::toupper away from negative char values,
    // which are undefined for it.
    for (auto& c : upperCase["sign"]) c = char(std::toupper(static_cast<unsigned char>(c)));

    EXPECT_TRUE(signature.accepts(right));
    EXPECT_TRUE(signature.accepts({}));
    EXPECT_FALSE(signature.accepts(fields));
    EXPECT_FALSE(signature.accepts(wrong));
    EXPECT_FALSE(signature.accepts(upperCase));
}

TEST(RequestSignature, RefusesAnEmptySalt) {
    EXPECT_THROW(RequestSignature(""), std::invalid_argument);
}

class SignatureOverHttp : public ::testing::Test {
protected:
    qbtest::DemoServerFixture demo;
};

// The fields are signed once through the fixture, and each case varies only the form actually
// posted. An empty remark added after signing still passes because empty values never enter the
// canonical text. Changing city_id to 134 invalidates the same sign.
TEST_F(SignatureOverHttp, ChecksWhatArrives) {
    FieldMap fields{{"city_id", "133"}};
    auto rightSign = demo.sign(fields);
    struct Case {
        const char* name;
        FieldMap form;
        int expectedCode;
    };
    const Case cases[] = {
        {"right", {{"city_id", "133"}, {"sign", rightSign}}, 0},
        {"wrong", {{"city_id", "133"}, {"sign", "0123456789abcdef0123456789abcdef"}}, demo::BadSignature},
        {"missing", {{"city_id", "133"}}, demo::BadSignature},
        {"empty field sent but not signed", {{"city_id", "133"}, {"remark", ""}, {"sign", rightSign}}, 0},
        {"field changed after signing", {{"city_id", "134"}, {"sign", rightSign}}, demo::BadSignature},
    };
    for (const auto& c : cases) {
        auto answer = demo.postUnsigned("public/area_list", c.form);
        EXPECT_EQ(answer.status, 200) << c.name;
        EXPECT_EQ(answer.code(), c.expectedCode) << c.name;
        // Only refusals are checked for a message; a success carries the path's own data instead.
        if (c.expectedCode != 0) {
            EXPECT_FALSE(answer.data().at("msg").get<std::string>().empty()) << c.name;
        }
    }
}

// With no fields the canonical text is empty, and the server still expects no sign.
TEST_F(SignatureOverHttp, CallWithoutFieldsNeedsNoSign) {
    EXPECT_EQ(demo.postUnsigned("public/city_list", {}).code(), 0);
}

}  // namespace
