/*
 * Runs WalletClient against a demo server. payOrder checks the merchant's signature and the return
 * scheme, and answers 4000 for anything refused. For a paid order it posts a notice signed with
 * the platform key to the order's notify_url, then answers 9000, even when that post is lost.
 * SetUp configures the shared wallet with the merchant's public key and the platform's private key
 * and gives the server the platform's public key. TearDown waits for HttpClient activity to reach
 * zero so no notice request outlives the test.
 */
#include "kit/services/WalletClient.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "kit/base/RunLoop.h"
#include "kit/net/HttpClient.h"
#include "tests/kit/services/ServicesFixture.h"
#include "tests/kit/services/WalletOrders.h"
#include "tests/support/DemoServerFixture.h"

using kit::WalletClient;

namespace {

class WalletClientTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        wallet.reset();
        wallet.configure({"AlipayQuimbrel", merchant.publicPem, qbtest::RsaKeys::platform().privatePem});
        server.server().setWalletPublicKey(qbtest::RsaKeys::platform().publicPem);
    }
    void TearDown() override {
        EXPECT_TRUE(
            kit::RunLoop::main().runUntil([] { return kit::HttpClient::shared().activity() == 0; }, 5.0))
            << "the wallet's requests end";
        wallet.reset();
        ServicesFixture::TearDown();
    }
    // Builds an unsigned order whose notify_url points at the demo server; callers sign it with
    // signedOrder.
    std::string order(const std::string& totalFee, const std::string& tradeNo = "N1") const {
        return "partner=\"2088000000000001\"&out_trade_no=\"" + tradeNo +
               "\"&subject=\"一号店订单\"&total_fee=\"" + totalFee + "\"&notify_url=\"" + address +
               "/pay/alipay_notify\"";
    }
    // The statuses the payment's completion got once the wallet is done.
    std::vector<std::string> pay(const std::string& orderString,
                                 const std::string& scheme = "AlipayQuimbrel") {
        // advance(1) starts the wallet's work. runUntil then waits up to 5 seconds for the
        // completion, and the final advance(1) gives any further answer a chance to land before
        // the list is returned.
        std::vector<std::string> statuses;
        wallet.payOrder(orderString, scheme,
                        [&](const nlohmann::json& r) { statuses.push_back(r["resultStatus"]); });
        advance(1);
        EXPECT_TRUE(kit::RunLoop::main().runUntil([&] { return !statuses.empty(); }, 5.0))
            << "the payment's completion";
        advance(1);
        return statuses;
    }

    WalletClient& wallet = WalletClient::shared();
    const qbtest::RsaKeys& merchant = qbtest::RsaKeys::merchant();
    qbtest::DemoServerFixture server;
    std::string address = server.server().address();
};

TEST_F(WalletClientTest, RefusesWhatTheMerchantDidNotSign) {
    auto good = signedOrder(order("25.00"), merchant);
    auto changedFee = good;
    // Only the fee changes, so the signature no longer matches the signed text.
    changedFee.replace(changedFee.find("25.00"), 5, "00.01");
    struct Case {
        const char* name;
        std::string orderString;
        std::string scheme;
    };
    // Each case alters one thing the wallet checks, and every one must end in 4000.
    const std::vector<Case> cases = {
        {"changed total_fee", changedFee, "AlipayQuimbrel"},
        {"no signature", order("25.00"), "AlipayQuimbrel"},
        {"another key", signedOrder(order("25.00"), qbtest::RsaKeys::platform()), "AlipayQuimbrel"},
        {"another signature type", good.substr(0, good.size() - 5) + "DSA\"", "AlipayQuimbrel"},
        {"a field after the signature", good + "&total_fee=\"0.01\"", "AlipayQuimbrel"},
        {"another return scheme", good, "OtherApp"},
        {"no return scheme", good, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pay(c.orderString, c.scheme), std::vector<std::string>{"4000"}) << c.name;
    }
    // A refused order never posts a notice.
    EXPECT_TRUE(wallet.notices().empty());
}

TEST_F(WalletClientTest, PostsItsSignedNoticeBeforeReportingPaid) {
    std::vector<std::string> statuses;
    wallet.payOrder(signedOrder(order("25.00"), merchant), "AlipayQuimbrel",
                    [&](const nlohmann::json& r) { statuses.push_back(r["resultStatus"]); });
    advance(1);
    ASSERT_TRUE(kit::RunLoop::main().runUntil([&] { return !statuses.empty(); }, 5.0));
    EXPECT_EQ(statuses, std::vector<std::string>{"9000"});
    ASSERT_EQ(wallet.notices().size(), 1u);
    const auto& notice = wallet.notices()[0];
    EXPECT_EQ(notice.url, address + "/pay/alipay_notify");
    // The notice is answered before the 9000 is reported; the server's fail answer does not change
    // the status.
    EXPECT_EQ(notice.status, 200) << "answered before the result";
    EXPECT_EQ(notice.answer, "fail") << "the server has no order N1";
    std::map<std::string, std::string> fields(notice.fields.begin(), notice.fields.end());
    EXPECT_EQ(fields["out_trade_no"], "N1");
    EXPECT_EQ(fields["total_fee"], "25.00");
    EXPECT_EQ(fields["trade_status"], "TRADE_SUCCESS");
    EXPECT_EQ(fields["sign_type"], "RSA");
    // Signed by the platform over its other non-empty fields, sorted by name.
    std::string signedText;
    // The map supplies the name order, and the loop joins name=value pairs with & while skipping
    // sign, sign_type and empty values.
    for (const auto& [name, value] : fields)
        if (name != "sign" && name != "sign_type" && !value.empty())
            signedText += (signedText.empty() ? "" : "&") + name + "=" + value;
    EXPECT_TRUE(kit::RsaSignature::verifySha1(qbtest::RsaKeys::platform().publicPem, signedText,
                                              kit::base64Decoded(fields["sign"]).value_or("")));

    // Each scripted status answers the next payment only and posts no notice, so N2 stays unpaid
    // and can be tried again.
    for (const char* status : {"6001", "6002"}) {
        wallet.scriptResultStatus(status);
        EXPECT_EQ(pay(signedOrder(order("25.00", "N2"), merchant)), std::vector<std::string>{status});
    }
    EXPECT_EQ(wallet.notices().size(), 1u) << "no notice for an unpaid order";
}

// The platform has the money once it reported "9000": it tells the merchant's server until the
// server says it heard, and never takes the money for the same trade again.
TEST_F(WalletClientTest, TriesANoticeAgainUntilTakenAndPaysATradeOnce) {
    // The first two notice posts lose their connection and the third is answered success.
    server.script("/pay/alipay_notify", demo::ScriptedAnswer::droppingConnection(), 2);
    server.script("/pay/alipay_notify", demo::ScriptedAnswer::withRawBody("success"));
    auto paid = signedOrder(order("25.00", "N3"), merchant);
    EXPECT_EQ(pay(paid), std::vector<std::string>{"9000"}) << "reported although the notice was lost";
    ASSERT_EQ(wallet.notices().size(), 1u);
    // Reads tries only after the notice's request has finished, so a retry still in flight is
    // counted.
    auto tries = [&] {
        EXPECT_TRUE(
            kit::RunLoop::main().runUntil([] { return kit::HttpClient::shared().activity() == 0; }, 5.0))
            << "the notice's request";
        return wallet.notices()[0].tries;
    };
    EXPECT_EQ(tries(), 1);
    // Each retry waits its own entry of kNoticeRetryDelays; one second past it ensures the retry
    // has been made.
    advance(WalletClient::kNoticeRetryDelays[0] + 1);
    EXPECT_EQ(tries(), 2);
    advance(WalletClient::kNoticeRetryDelays[1] + 1);
    EXPECT_EQ(tries(), 3);
    EXPECT_EQ(wallet.notices()[0].answer, "success");
    // After an hour the count is still three, because the success answer ended the retries.
    advance(3600);
    EXPECT_EQ(tries(), 3) << "taken: no more tries";

    // A trade already paid is refused and posts no second notice.
    EXPECT_EQ(pay(paid), std::vector<std::string>{"4000"}) << "the same trade again";
    EXPECT_EQ(wallet.notices().size(), 1u);
}

TEST_F(WalletClientTest, UrlResultGoesToTheWaitingPaymentElseToTheStandBy) {
    std::vector<std::string> payment, standby;
    auto toStandby = [&](const nlohmann::json& r) { standby.push_back(r["resultStatus"]); };
    wallet.payOrder(signedOrder(order("25.00"), merchant), "AlipayQuimbrel",
                    [&](const nlohmann::json& r) { payment.push_back(r["resultStatus"]); });
    // A payment is waiting, so the URL's result goes to that payment's completion and not to
    // toStandby.
    wallet.processOrderWithPaymentResult("AlipayQuimbrel://safepay/?resultStatus=6001", toStandby);
    EXPECT_TRUE(payment.empty()) << "never inside the call";
    advance(0.01);
    EXPECT_EQ(payment, std::vector<std::string>{"6001"});
    // The wallet's own answer later reaches neither callback, but its notice still posts, hence
    // the wait for activity to end.
    advance(1);
    ASSERT_TRUE(kit::RunLoop::main().runUntil([] { return kit::HttpClient::shared().activity() == 0; }, 5.0))
        << "the notice's request";
    advance(1);
    EXPECT_EQ(payment, std::vector<std::string>{"6001"}) << "the wallet's own answer finds no one waiting";

    // Nothing waits now, so this result goes to the callback passed with it.
    wallet.processOrderWithPaymentResult("AlipayQuimbrel://safepay/?resultStatus=9000&memo=ok", toStandby);
    advance(0.01);
    EXPECT_EQ(standby, std::vector<std::string>{"9000"});
    EXPECT_EQ(payment.size(), 1u);
}

}  // namespace
