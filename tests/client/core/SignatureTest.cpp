#include "client/data/AppSettings.h"
#include "client/data/NetWork.h"
#include "kit/base/Digest.h"
#include "tests/client/ClientTest.h"

namespace qb {

using nlohmann::json;

namespace {

using SignatureTest = ClientTest;

TEST_F(SignatureTest, CanonicalTextTable) {
    struct Case {
        json fields;
        std::string canonical;
    };
    const Case cases[] = {
        // Empty and null values take no part; the rest sort by character code.
        {json{{"shop_id", 12}, {"goods_id", 7}, {"remark", ""}}, "goods_id=7&shop_id=12"},
        {json{{"a", nullptr}, {"b", "x"}}, "b=x"},
        // Upper case before "_" before lower case.
        {json{{"shopid", "1"}, {"shop_id", "2"}, {"Shop", "3"}}, "Shop=3&shop_id=2&shopid=1"},
        {json{{"price", 2.5}, {"count", -3}, {"flag", "0"}}, "count=-3&flag=0&price=2.5"},
        {json{{"name", "张三 & co"}}, "name=张三 & co"},
        // Nested dictionaries are braced and canonical themselves; lists keep order, skip nulls, keep "".
        {json{{"d", {{"z", 1}, {"a", ""}, {"b", 2}}}, {"c", 0}}, "c=0&d={b=2&z=1}"},
        {json{{"l", json::array({3, nullptr, "", json{{"k", "v"}}, json::array({1, 2})})}},
         "l=(3&&{k=v}&(1&2))"},
        {json::object(), ""},
        {json{{"only", ""}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetWork::signWithDic(c.fields, false), c.canonical) << c.fields.dump();
}

TEST_F(SignatureTest, SignIsMd5OfCanonicalTextAndSalt) {
    json fields{{"shop_id", 12}, {"goods_id", 7}, {"remark", ""}};
    std::string salt = AppSettings().signSalt();
    ASSERT_EQ(salt.size(), 20u);
    EXPECT_EQ(NetWork::md5_signWithDic(fields), kit::md5Hex("goods_id=7&shop_id=12" + salt));
    EXPECT_EQ(NetWork::md5_signWithDic(fields),
              app.server().sign({{"shop_id", "12"}, {"goods_id", "7"}, {"remark", ""}}));
}

}  // namespace

}  // namespace qb
