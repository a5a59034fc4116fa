/*
 * Exercises the demo server's order repay call and its wallet payment notice path. The Payments
 * fixture installs the platform's public key, logs in one session and places orders the way a
 * client does. It also builds notices whose RSA-SHA1 signature is made with a chosen key, and
 * posts them form-encoded to /pay/alipay_notify. The tests expect only a notice signed with the
 * platform key, for the exact 8.00 and a paid status, to move an order from status 9 to 1.
 * Repeated notices are acknowledged without paying twice, while dropped or lost answers follow the
 * scripted behaviour.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "kit/base/Base64.h"
#include "kit/base/RsaSignature.h"
#include "tests/server/ShopData.h"
#include "tests/support/RsaKeys.h"

namespace {

using nlohmann::json;
using Fields = std::map<std::string, std::string>;

// Orders of shop 101 with one 5.00 line delivered for the shop's 3.00: 8.00 to pay.
class Payments : public qbtest::ShopData {
protected:
    // Notices are checked against this key; WithoutTheWalletsKeyNoNoticeIsTaken clears it after
    // construction to show that every notice then fails.
    Payments() { demo.server().setWalletPublicKey(qbtest::RsaKeys::platform().publicPem); }

    // Makes the same three calls a client would: put goods 1011 in the cart, take the user's first
    // address, then order that cart. It returns the server's order number, and payType is passed
    // through unchanged.
    std::string placeOrder(const char* payType, const qbtest::DemoServerFixture::Session& who) {
        // dump() gives the JSON id as text, so a number 7 becomes "7" for the form field.
        auto cartId =
            call("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, who.headers())["cart_id"].dump();
        auto addressId = call("address/get_list", {}, who.headers())[0]["addressid"].dump();
        return call("order/add",
                    {{"shop_id", "101"},
                     {"cart_ids", cartId},
                     {"address_id", addressId},
                     {"deliver_type", "0"},
                     {"pay_type", payType},
                     {"book_time", " "}},
                    who.headers())["order_no"];
    }
    // Always reads as the fixture's own session, whichever session placed the order.
    json detail(const std::string& orderNo) {
        return call("order/detail", {{"order_no", orderNo}}, session.headers());
    }
    // The notice as the wallet platform signs it, over the non-empty fields sorted by name.
    static Fields signedNotice(Fields fields, const qbtest::RsaKeys& keys = qbtest::RsaKeys::platform()) {
        std::string text;
        // std::map iterates in name order, so the text comes out sorted, for example
        // "notify_id=1&out_trade_no=N&total_fee=8.00&trade_no=W1&trade_status=TRADE_SUCCESS".
        for (const auto& [name, value] : fields)
            if (!value.empty()) text += (text.empty() ? "" : "&") + name + "=" + value;
        // sign and sign_type are added only after the text is built, so they are not part of what
        // is signed.
        fields["sign"] = kit::base64Encoded(kit::RsaSignature::sha1(keys.privatePem, text).bytes);
        fields["sign_type"] = "RSA";
        return fields;
    }
    Fields paidNotice(const std::string& orderNo, const std::string& fee = "8.00") const {
        return {{"out_trade_no", orderNo},
                {"total_fee", fee},
                {"trade_status", "TRADE_SUCCESS"},
                {"trade_no", "W1"},
                {"notify_id", "1"}};
    }
    // Opens a fresh client for each post; a missing result, from a dropped connection or a lost
    // answer, becomes "no answer" so tests can compare plain text.
    std::string post(const Fields& notice) {
        httplib::Client client("127.0.0.1", demo.port());
        auto result = client.Post("/pay/alipay_notify", httplib::Params(notice.begin(), notice.end()));
        return result ? result->body : "no answer";
    }

    // Initialized after the ShopData base, whose demo server it logs in to.
    qbtest::DemoServerFixture::Session session = demo.login();
};

TEST_F(Payments, RepayGivesOnlyAnOrderAwaitingPayment) {
    auto orderNo = placeOrder("20", session);
    auto product = call("order/repay", {{"order_no", orderNo}}, session.headers());
    EXPECT_EQ(product["order_no"], orderNo);
    EXPECT_EQ(product["total_amount"], "8.00");
    EXPECT_FALSE(product["order_title"].get<std::string>().empty());
    EXPECT_FALSE(product["order_desc"].get<std::string>().empty());
    EXPECT_EQ(detail(orderNo)["order_status"], 9) << "asking to pay pays nothing";

    // A second user, so the repay call can be tried on an order this user does not own.
    auto other = demo.login("13900000000");
    struct Case {
        const char* name;
        std::string orderNo;
        qbtest::DemoServerFixture::Session who;
        const char* msg;
    };
    // The cash order is placed while the list is built. The test expects the same message for
    // another user's order as for a number that matches no order.
    const std::vector<Case> refused = {
        {"cash on delivery", placeOrder("40", session), session, "该订单不是待支付订单"},
        {"someone else's", orderNo, other, "订单不存在"},
        {"no such order", "1", session, "订单不存在"},
    };
    for (const auto& c : refused) {
        auto answer = demo.post("order/repay", {{"order_no", c.orderNo}}, c.who.headers());
        EXPECT_EQ(answer.code(), demo::EnvelopeCode::BadField) << c.name;
        EXPECT_EQ(answer.data()["msg"], c.msg) << c.name << answer.body;
    }
    // A request without order_no is refused with the same code.
    EXPECT_EQ(demo.post("order/repay", {{"x", "1"}}, session.headers()).code(), demo::EnvelopeCode::BadField);
}

TEST_F(Payments, SignedNoticeOfTheRightAmountPaysTheOrder) {
    auto orderNo = placeOrder("20", session);
    auto notice = signedNotice(paidNotice(orderNo));
    EXPECT_EQ(post(notice), "success");
    auto order = detail(orderNo);
    EXPECT_EQ(order["order_status"], 1);
    EXPECT_EQ(order["pay_status"], "1");
    EXPECT_EQ(order["total_paid"], "8.00");
    // A second, identical notice is still answered "success" and leaves the status at 1.
    EXPECT_EQ(post(notice), "success") << "the platform may send a notice again";
    EXPECT_EQ(detail(orderNo)["order_status"], 1);
    auto repay = demo.post("order/repay", {{"order_no", orderNo}}, session.headers());
    EXPECT_NE(repay.code(), 0) << "a paid order is not paid again";
}

// The notice path takes scripted answers like the API: a notice dropped before the server read it
// changes nothing; one whose answer is lost has paid the order, and the platform's next try is taken.
TEST_F(Payments, ANoticeLostOnTheWayIsTakenWhenTheWalletTriesAgain) {
    auto orderNo = placeOrder("20", session);
    auto notice = signedNotice(paidNotice(orderNo));
    // Each script call sets how the notice path answers. The third post, with no new script, is
    // answered normally.
    demo.script("/pay/alipay_notify", demo::ScriptedAnswer::droppingConnection());
    EXPECT_EQ(post(notice), "no answer");
    EXPECT_EQ(detail(orderNo)["order_status"], 9) << "dropped before the work";
    demo.script("/pay/alipay_notify", demo::ScriptedAnswer::losingAnswer());
    EXPECT_EQ(post(notice), "no answer");
    EXPECT_EQ(detail(orderNo)["order_status"], 1) << "paid, the answer lost";
    EXPECT_EQ(post(notice), "success");
    // total_paid is still 8.00 after the retry, so the repeat added nothing.
    EXPECT_EQ(detail(orderNo)["total_paid"], "8.00") << "paid once";
}

TEST_F(Payments, OtherNoticesChangeNothing) {
    auto orderNo = placeOrder("20", session);
    // Signed over 8.00 and then altered, so the signature no longer matches the fields sent.
    auto changedFee = signedNotice(paidNotice(orderNo));
    changedFee["total_fee"] = "0.01";
    auto waiting = paidNotice(orderNo);
    waiting["trade_status"] = "WAIT_BUYER_PAY";
    struct Case {
        const char* name;
        Fields notice;
    };
    const std::vector<Case> cases = {
        {"fee changed after signing", changedFee},
        {"unsigned", paidNotice(orderNo)},
        {"signed by the merchant", signedNotice(paidNotice(orderNo), qbtest::RsaKeys::merchant())},
        {"another amount", signedNotice(paidNotice(orderNo, "9.99"))},
        {"not a yuan amount", signedNotice(paidNotice(orderNo, "ten"))},
        {"not paid yet", signedNotice(waiting)},
        {"no such order", signedNotice(paidNotice("nowhere"))},
        {"a cash order", signedNotice(paidNotice(placeOrder("40", session)))},
    };
    // Every case checks the first order, so even the case that places a second cash order must
    // leave it at 9.
    for (const auto& c : cases) {
        EXPECT_EQ(post(c.notice), "fail") << c.name;
        EXPECT_EQ(detail(orderNo)["order_status"], 9) << c.name;
    }
}

TEST_F(Payments, WithoutTheWalletsKeyNoNoticeIsTaken) {
    auto orderNo = placeOrder("20", session);
    // Cleared after the order exists, so only the notice check is affected.
    demo.server().setWalletPublicKey("");
    EXPECT_EQ(post(signedNotice(paidNotice(orderNo))), "fail");
    EXPECT_EQ(detail(orderNo)["order_status"], 9);
}

}  // namespace
