#include "client/cart/PayManger.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/cart/Product.h"
#include "kit/base/AppHome.h"
#include "kit/base/Base64.h"
#include "kit/base/FileManager.h"
#include "kit/base/Settings.h"
#include "kit/services/UrlQuery.h"
#include "kit/services/WalletClient.h"
#include "kit/services/WalletOrder.h"
#include "kit/ui/Alert.h"
#include "tests/client/ClientTest.h"
#include "tests/support/RsaKeys.h"

namespace qb {

namespace {

using nlohmann::json;

const json kRepayAnswer = {{"order_no", "2026121400010001"},
                           {"order_title", "一号店订单"},
                           {"total_amount", "25.00"},
                           {"order_desc", "薯片,可乐"},
                           {"is_available", "1"}};

// The merchant's public key as one Base64 line, as if it were the private one.
std::string publicKeyBase64() {
    std::string body;
    for (char c : qbtest::RsaKeys::merchant().publicPem)
        if (c != '\n') body += c;
    auto start = body.find("-----", 5) + 5;
    return body.substr(start, body.find("-----END") - start);
}

class PayMangerTest : public ClientTest {
protected:
    PayMangerTest() { app.setUpPayment(); }
    ~PayMangerTest() override {
        for (auto& alert : kit::Alert::visibleAlerts()) alert->dismiss(0, false);
    }

    static PayManger::Merchant merchant() { return PayManger::Merchant::fromSettings(); }
    static std::string signatureOf(const std::string& signedString) {
        auto order = kit::WalletOrder::parse(signedString);
        EXPECT_TRUE(order) << signedString;
        auto at = signedString.find("&sign=\"");
        auto end = signedString.find('"', at + 7);
        return signedString.substr(at + 7, end - at - 7);
    }
    // Pays and lets the wallet answer; the results the block got.
    std::vector<json> pay(const json& repayAnswer) {
        auto results = std::make_shared<std::vector<json>>();
        PayManger::payWithProduct(Product::initWithDictionary(repayAnswer),
                                  [results](const json& result) { results->push_back(result); });
        settle();
        return *results;
    }
};

TEST_F(PayMangerTest, ProductTakesTheRepayAnswer) {
    auto product = Product::initWithDictionary(
        json{{"order_no", 20261214}, {"order_title", nullptr}, {"total_amount", 12.5}, {"extra", "skipped"}});
    EXPECT_EQ(product->order_no, "20261214");
    EXPECT_EQ(product->order_title, "");  // null: present and empty
    EXPECT_EQ(product->total_amount, "12.5");
    EXPECT_EQ(product->order_desc, std::nullopt);  // not sent: absent
    for (const json& notAnObject : {json(nullptr), json::array({kRepayAnswer}), json("x")}) {
        auto empty = Product::initWithDictionary(notAnObject);
        EXPECT_FALSE(empty->order_no || empty->order_title || empty->total_amount || empty->order_desc ||
                     empty->is_available);
    }
}

TEST_F(PayMangerTest, OrderStringWritesTheFieldsInTheWalletsOrder) {
    const std::string head = std::string("partner=\"") + qbtest::AppHarness::kPartner + "\"&seller_id=\"" +
                             qbtest::AppHarness::kSeller + "\"&out_trade_no=\"2026121400010001\"";
    const std::string tail = "&notify_url=\"" + app.serverAddress() +
                             "/pay/alipay_notify\"&service=\"mobile.securitypay.pay\"&payment_type=\"1\""
                             "&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.wallet.test\""
                             "&app_id=\"2016000000000001\"";
    auto with = [](json answer, const std::string& key, json value) {
        if (value.is_discarded())
            answer.erase(key);
        else
            answer[key] = std::move(value);
        return answer;
    };
    const json kAbsent = json::value_t::discarded;
    struct Case {
        const char* name;
        json answer;
        std::optional<std::string> middle;  // between out_trade_no and notify_url; none: refused
    };
    const std::vector<Case> cases = {
        {"every field", kRepayAnswer, "&subject=\"一号店订单\"&body=\"薯片,可乐\"&total_fee=\"25.00\""},
        {"null body stays, empty", with(kRepayAnswer, "order_desc", nullptr),
         "&subject=\"一号店订单\"&body=\"\"&total_fee=\"25.00\""},
        {"missing body is left out", with(kRepayAnswer, "order_desc", kAbsent),
         "&subject=\"一号店订单\"&total_fee=\"25.00\""},
        {"amount as the server wrote it", with(kRepayAnswer, "total_amount", 12.5),
         "&subject=\"一号店订单\"&body=\"薯片,可乐\"&total_fee=\"12.5\""},
        {"signed-looking text without quotes stays a value",
         with(kRepayAnswer, "order_title", "a&total_fee=0.01"),
         "&subject=\"a&total_fee=0.01\"&body=\"薯片,可乐\"&total_fee=\"25.00\""},
        {"a quote would close the field", with(kRepayAnswer, "order_title", "x\"&total_fee=\"0.01"),
         std::nullopt},
        {"a quote anywhere", with(kRepayAnswer, "order_desc", "12\" pizza"), std::nullopt},
    };
    for (const auto& c : cases) {
        auto text = PayManger::orderString(*Product::initWithDictionary(c.answer), merchant());
        if (!c.middle) {
            EXPECT_EQ(text, std::nullopt) << c.name;
            continue;
        }
        EXPECT_EQ(text, head + *c.middle + tail) << c.name;
    }
}

TEST_F(PayMangerTest, ProductWithAQuoteIsNotPaid) {
    auto answer = kRepayAnswer;
    answer["order_title"] = "x\"&total_fee=\"0.01";
    EXPECT_TRUE(pay(answer).empty());
    EXPECT_TRUE(kit::WalletClient::shared().payments().empty());
    EXPECT_TRUE(kit::Alert::visibleAlerts().empty());
}

TEST_F(PayMangerTest, SignatureIsEscapedAndTheSameForTheSameOrder) {
    auto text = *PayManger::orderString(*Product::initWithDictionary(kRepayAnswer), merchant());
    auto first = PayManger::signedOrderString(text, merchant().privateKey);
    auto second = PayManger::signedOrderString(text, merchant().privateKey);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->starts_with(text + "&sign=\""));
    EXPECT_TRUE(first->ends_with("\"&sign_type=\"RSA\""));
    // Many orders, so that the Base64 meets "+", "/" and "=" somewhere.
    bool escapedSome = false;
    for (int i = 0; i < 40; ++i) {
        auto other = text + "&n=\"" + std::to_string(i) + "\"";
        auto sign = signatureOf(*PayManger::signedOrderString(other, merchant().privateKey));
        EXPECT_EQ(sign.find_first_of("+/="), std::string::npos) << sign;
        escapedSome =
            escapedSome || sign.find("%2B") != std::string::npos || sign.find("%2F") != std::string::npos;
        EXPECT_TRUE(kit::base64Decoded(kit::UrlQuery::percentDecoded(sign))) << sign;
    }
    EXPECT_TRUE(escapedSome);
}

// The openssl program, not our own code, checks the signature, for keys of two lengths.
TEST_F(PayMangerTest, OpensslVerifiesTheSignature) {
    auto text = *PayManger::orderString(*Product::initWithDictionary(kRepayAnswer), merchant());
    for (int bits : {1024, 2048}) {
        const auto& keys = qbtest::RsaKeys::merchant(bits);
        auto signedString = PayManger::signedOrderString(text, keys.privateBase64);
        ASSERT_TRUE(signedString) << bits;
        auto folder = app.home() / "verify";
        ASSERT_TRUE(kit::FileManager::writeAtomically(folder / "order.txt", text).ok());
        auto signature = kit::base64Decoded(kit::UrlQuery::percentDecoded(signatureOf(*signedString)));
        ASSERT_TRUE(signature);
        ASSERT_TRUE(kit::FileManager::writeAtomically(folder / "order.sig", *signature).ok());
        auto command = "openssl dgst -sha1 -verify '" + keys.publicPemFile.string() + "' -signature '" +
                       (folder / "order.sig").string() + "' '" + (folder / "order.txt").string() + "'";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[128];
            while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
            EXPECT_EQ(::pclose(pipe), 0) << bits;
        }
        EXPECT_EQ(output, "Verified OK\n") << bits;
    }
}

TEST_F(PayMangerTest, KeyFileIsTheOwnersAloneAndGoneAfterSigning) {
    auto file = PayManger::keyFilePath();
    EXPECT_EQ(file, kit::AppHome::documents("AlixPay-RSAPrivateKey"));
    ASSERT_TRUE(PayManger::writeKeyFile(merchant().privateKey).ok());
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    auto pem = kit::FileManager::readFile(file).valueOr("");
    EXPECT_TRUE(pem.starts_with("-----BEGIN PRIVATE KEY-----\n"));
    EXPECT_TRUE(pem.ends_with("-----END PRIVATE KEY-----\n"));
    EXPECT_NE(pem.find("\n" + merchant().privateKey.substr(0, 79) + "\n"), std::string::npos);

    // A file left by an earlier run, open to all, goes too.
    fs::permissions(file, fs::perms::all);
    ASSERT_TRUE(PayManger::signedOrderString("partner=\"1\"", merchant().privateKey));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(pay(kRepayAnswer).size(), 1u);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(PayMangerTest, MissingMerchantValuesShowTheAlertOnly) {
    auto& settings = kit::Settings::current();
    const auto payment = settings.get("payment");
    const auto keyFile = settings.get("payment_key_file");
    auto emptyKeyFile = app.home() / "empty_key";
    ASSERT_TRUE(kit::FileManager::writeAtomically(emptyKeyFile, "\n").ok());
    auto without = [&](const char* key) {
        auto values = payment;
        values.erase(key);
        return values;
    };
    struct Case {
        const char* name;
        const char* key;
        json value;
    };
    const std::vector<Case> cases = {
        {"no partner", "payment", without("partner")},
        {"no seller", "payment", without("seller_id")},
        {"no payment values", "payment", nullptr},
        {"no key file named", "payment_key_file", nullptr},
        {"key file missing", "payment_key_file", (app.home() / "nowhere").string()},
        {"key file empty", "payment_key_file", emptyKeyFile.string()},
    };
    for (const auto& c : cases) {
        settings.set(c.key, c.value);
        EXPECT_TRUE(pay(kRepayAnswer).empty()) << c.name;
        auto alerts = kit::Alert::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u) << c.name;
        EXPECT_EQ(alerts[0]->title(), "提示");
        EXPECT_EQ(alerts[0]->message(), "缺少partner或者seller或者私钥。");
        EXPECT_EQ(alerts[0]->numberOfButtons(), 1);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
        alerts[0]->dismiss(0, false);
        settings.set("payment", payment);
        settings.set("payment_key_file", keyFile);
    }
    EXPECT_TRUE(kit::WalletClient::shared().payments().empty());
}

TEST_F(PayMangerTest, KeyThatCannotSignStopsSilently) {
    const std::vector<std::pair<const char*, std::string>> keys = {
        {"not Base64", "this is no key at all"},
        {"Base64 of no key", kit::base64Encoded("0123456789abcdef0123456789abcdef")},
        {"a public key", publicKeyBase64()},
    };
    for (const auto& [name, key] : keys) {
        auto keyFile = app.home() / "bad_key";
        ASSERT_TRUE(kit::FileManager::writeAtomically(keyFile, key).ok());
        kit::Settings::current().set("payment_key_file", keyFile.string());
        app.log().clear();
        EXPECT_TRUE(pay(kRepayAnswer).empty()) << name;
        EXPECT_TRUE(app.log().contains("rsa_private read error : private key is NULL")) << name;
        EXPECT_TRUE(kit::Alert::visibleAlerts().empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(PayManger::keyFilePath())) << name;
    }
    EXPECT_TRUE(kit::WalletClient::shared().payments().empty());
}

TEST_F(PayMangerTest, WalletResultReachesTheBlockOnce) {
    auto results = pay(kRepayAnswer);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["resultStatus"], "9000");
    ASSERT_EQ(kit::WalletClient::shared().payments().size(), 1u);
    EXPECT_EQ(kit::WalletClient::shared().payments()[0].scheme, "AlipayQuimbrel");

    // The wallet returns by URL before its own answer: the block hears that one only, and the
    // stand-by completion nothing.
    std::vector<json> heard;
    bool standbyCalled = false;
    PayManger::payWithProduct(Product::initWithDictionary(kRepayAnswer),
                              [&](const json& result) { heard.push_back(result); });
    kit::WalletClient::shared().processOrderWithPaymentResult(
        "AlipayQuimbrel://safepay/?resultStatus=6001&memo=x", [&](const json&) { standbyCalled = true; });
    settle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]["resultStatus"], "6001");
    EXPECT_FALSE(standbyCalled);

    // A payment without a block still pays.
    PayManger::payWithProduct(Product::initWithDictionary(kRepayAnswer), nullptr);
    settle();
    EXPECT_EQ(kit::WalletClient::shared().payments().size(), 3u);
}

// The whole road: the server's payable order, the wallet, its notice to the server. Only the
// notice pays the order; a cancelled payment leaves it awaiting payment.
TEST_F(PayMangerTest, OrderIsPaidByTheWalletsNoticeOnly) {
    auto session = app.server().login();
    auto placeWalletOrder = [&] {
        auto post = [&](const std::string& path, const demo::FieldMap& fields) {
            return app.server().post(path, fields, session.headers()).data();
        };
        auto cartId = post("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}})["cart_id"].dump();
        auto addressId = post("address/get_list", {})[0]["addressid"].dump();
        return post("order/add", {{"shop_id", "101"},
                                  {"cart_ids", cartId},
                                  {"address_id", addressId},
                                  {"deliver_type", "0"},
                                  {"pay_type", "20"},
                                  {"book_time", " "}})["order_no"]
            .get<std::string>();
    };
    auto stateOf = [&](const std::string& orderNo) {
        return app.server()
            .post("order/detail", {{"order_no", orderNo}}, session.headers())
            .data()["order_status"];
    };
    struct Case {
        const char* walletStatus;
        int state;
    };
    for (const auto& c : std::vector<Case>{{"6001", 9}, {"6002", 9}, {"9000", 1}}) {
        auto orderNo = placeWalletOrder();
        auto repay = app.server().post("order/repay", {{"order_no", orderNo}}, session.headers());
        kit::WalletClient::shared().scriptResultStatus(c.walletStatus);
        auto results = pay(repay.data());
        ASSERT_EQ(results.size(), 1u) << c.walletStatus;
        EXPECT_EQ(results[0]["resultStatus"], c.walletStatus);
        EXPECT_EQ(stateOf(orderNo), c.state) << c.walletStatus;
    }
    ASSERT_EQ(kit::WalletClient::shared().notices().size(), 1u);
    EXPECT_EQ(kit::WalletClient::shared().notices()[0].answer, "success");
}

}  // namespace

}  // namespace qb
