/*
 * Exercises the message centre: first the model built from one server dictionary and its row
 * heights, then the page with its user and system lists. The MessagePage fixture scripts the next
 * message/get_list answer with answerNext before the action that asks for it. Then open, switchTo
 * or pull sets off the request, and settle or a time advance lets the reply and any HUD or
 * animation finish. typesAsked reads back, in order, which list each request was for. rows counts
 * the list manager's models, not table rows, so it shows whether an answer replaced the data.
 */
#include <gtest/gtest.h>

#include "client/account/MessageModel.h"
#include "client/account/MessageViewController.h"
#include "client/account/SystemMessageCell.h"
#include "client/core/PhoneAlert.h"
#include "client/data/CityModel.h"
#include "kit/ui/Alert.h"
#include "tests/client/account/StackPageFixture.h"

namespace qb {
namespace {

using demo::ScriptedAnswer;
using nlohmann::json;

// Every list load posts to this path; its type_id field is what tells the user list ("1") from the
// system list ("0").
constexpr const char* kPath = "message/get_list";
// The HUD text a list shows when an answer carries an empty or null list.
constexpr const char* kNoMessages = MessageListViewController::kNoMessages;

// One message as the server sends it, all values strings. The title is derived from the id, so id
// "1" yields "标题1", which the checks below expect.
json message(const std::string& id, const std::string& content = "短消息") {
    return {
        {"messageid", id}, {"title", "标题" + id}, {"content", content}, {"sendtime", "2026-03-01 12:00:00"},
        {"sendtype", "1"}, {"messagetype", "0"},   {"userid", "7"},      {"isread", "0"}};
}

// A text needing several lines at the phone's width.
const std::string kLongText =
    "春节期间各门店照常营业，配送时间调整为九点到二十点。如有疑问请致电客服热线，我们将竭诚为您服务。"
    "新人优惠券已放入您的账户，下单即可使用，祝您购物愉快，生活美满，万事如意，阖家幸福。";

// A null, a number or an array under a key, and a key that is absent (isread), must all read as an
// empty string. A value that is not an object at all must too, rather than failing.
TEST(MessageModelTest, KeysAreCopiedAndAMissingNullOrNonTextKeyReadsEmpty) {
    auto model = MessageModel::initWithNSDictionary(message("1", "内容"));
    EXPECT_EQ(model->messageid, "1");
    EXPECT_EQ(model->title, "标题1");
    EXPECT_EQ(model->content, "内容");
    EXPECT_EQ(model->sendtime, "2026-03-01 12:00:00");
    EXPECT_EQ(model->userid, "7");
    EXPECT_EQ(model->attributeString().string(), "内容");
    EXPECT_FALSE(model->isDisplayAll());

    json odd = {{"title", nullptr}, {"content", 12345}, {"sendtime", json::array()}, {"messageid", 9001}};
    auto strange = MessageModel::initWithNSDictionary(odd);
    for (const auto* field :
         {&strange->title, &strange->content, &strange->sendtime, &strange->messageid, &strange->isread})
        EXPECT_EQ(*field, "");
    // Empty content has nothing to measure, so the row keeps the collapsed height.
    EXPECT_EQ(strange->height(), MessageModel::kCollapsedHeight);
    EXPECT_EQ(MessageModel::initWithNSDictionary(json("not a dictionary"))->title, "");
}

TEST(MessageModelTest, ATextThatFitsKeepsTheCollapsedHeightALongerOneGrowsRowChromeOverIt) {
    // Pairs of measured text height and expected row height. Up to 55 the row stays at 140. Past
    // it, 85 of row chrome is added to the text: 55.5 gives 140.5, 56 gives 141 and 200 gives 285.
    const std::pair<double, double> heights[] = {{0, 140}, {55, 140}, {55.5, 140.5}, {56, 141}, {200, 285}};
    for (const auto& [text, row] : heights) EXPECT_DOUBLE_EQ(MessageModel::expandedHeight(text), row) << text;

    // Measures the long text the way the model is expected to: a 375-point phone less the text
    // inset, in the 14-point system font.
    kit::TextLayoutOptions options;
    options.maxWidth = 375 - MessageModel::kTextInset;
    double needed = kit::measureText(kLongText, kit::Font::systemFont(14), options).height;
    // Guards the premise: if the text ever fit, the next check would only test the collapsed
    // branch.
    ASSERT_GT(needed, MessageModel::kFittingTextHeight);
    // The same 85 of chrome as in the table above, now on a real measurement.
    EXPECT_DOUBLE_EQ(MessageModel::initWithNSDictionary(message("2", kLongText))->height(), needed + 85);
}

class MessagePage : public StackPageFixture {
protected:
    // The first type has to be set before the push, because the page decides which list to show
    // and load as it appears. Type 1 selects the user list on segment index 1.
    void open(int firstType = 1) {
        page->setFirstMessageType(firstType);
        push(page);
        settle();
    }
    std::vector<std::string> typesAsked() {
        std::vector<std::string> types;
        for (const auto& request : app.server().requestsTo(kPath))
            types.push_back(request.fields.at("type_id"));
        return types;
    }
    // Envelope code 0 marks success. The script serves the next request to the path, so call this
    // before the action that sends it.
    void answerNext(const json& data) { app.server().script(kPath, ScriptedAnswer::withEnvelope(0, data)); }
    // Settling after the tap lets a list shown for the first time finish its load.
    void switchTo(int index) {
        EXPECT_TRUE(qbtest::tapSegment(*page->segmentedControl(), index));
        settle();
    }
    // Any type other than System maps to the user list.
    MessageListViewController& list(MessageListType type) {
        if (type == MessageListType::System) return *page->sysMsgVC();
        return *page->usrMsgVC();
    }
    std::size_t rows(MessageListType type) { return list(type).messageManager().messages().size(); }
    // Waits only until the request reaches the scripted server. Callers settle or advance the
    // clock themselves to see what the reply does. The ASSERT leaves only this helper, not the
    // test.
    void pull(MessageListType type) {
        list(type).refreshHeader()->beginRefreshing();
        ASSERT_TRUE(app.waitForRequests());
    }
    std::vector<std::string> windowHuds() const { return hudTexts(*window); }

    // Reassigned when a test pops the page and opens a fresh one.
    std::shared_ptr<MessageViewController> page = std::make_shared<MessageViewController>();
};

// Each list loads on its first showing, and the request carries the province and city of the
// logged-in customer's city model.
TEST_F(MessagePage, EachListLoadsOnceWhenFirstShownWithTheCustomersCity) {
    answerNext(json::array({message("1"), message("2")}));
    open();
    EXPECT_EQ(typesAsked(), std::vector<std::string>{"1"}) << "the user list comes first";
    EXPECT_EQ(page->segmentedControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(rows(MessageListType::User), 2u);
    auto asked = app.server().requestsTo(kPath)[0].fields;
    EXPECT_EQ(asked.at("province_id"), User::shareInstance().cityModel()->province_id);
    EXPECT_EQ(asked.at("city_id"), User::shareInstance().cityModel()->city_id);

    // System, user, system: only the first showing of the system list adds a request, giving
    // exactly "1" then "0".
    switchTo(0);
    switchTo(1);
    switchTo(0);
    EXPECT_EQ(typesAsked(), (std::vector<std::string>{"1", "0"}))
        << "switching back and forth loads nothing more";
    // Only the selected list's view is in the hierarchy. It fills the 375×667 screen below the
    // 64-point bar.
    EXPECT_TRUE(page->sysMsgVC()->view()->superview());
    EXPECT_FALSE(page->usrMsgVC()->view()->superview());
    EXPECT_EQ(page->sysMsgVC()->view()->frame(), kit::Rect(0, 64, 375, 667 - 64));

    // A new page object has no loaded lists, so opening it on type 0 asks for the system list
    // again.
    stack->popViewController(false);
    page = std::make_shared<MessageViewController>();
    open(0);
    EXPECT_EQ(typesAsked(), (std::vector<std::string>{"1", "0", "0"})) << "a new page loads again";
    EXPECT_EQ(page->segmentedControl()->selectedSegmentIndex(), 0);
    EXPECT_TRUE(page->sysMsgVC()->view()->superview());
}

// The connection is dropped, so the flag can only have been cleared by opening the page, not by a
// reply.
TEST_F(MessagePage, OpeningClearsTheNewMessageFlagEvenWithoutMessages) {
    User::shareInstance().setNewNews(true);
    app.server().script(kPath, ScriptedAnswer::droppingConnection());
    open();
    EXPECT_FALSE(User::shareInstance().newNews());
}

// The empty array and the null answer run in turn. Each must keep the two earlier rows and show
// exactly one HUD with the no-messages text.
TEST_F(MessagePage, AnEmptyOrNullAnswerKeepsTheRowsAndSaysThereAreNoMessages) {
    answerNext(json::array({message("1"), message("2")}));
    open();
    for (const json& empty : {json::array(), json()}) {
        answerNext(empty);
        pull(MessageListType::User);
        EXPECT_EQ(rows(MessageListType::User), 2u) << empty;
        EXPECT_EQ(windowHuds().size(), 1u) << empty;
        // Keeps back() off an empty vector when the size check above has already failed.
        if (!windowHuds().empty()) {
            EXPECT_EQ(windowHuds().back(), kNoMessages);
        }
        // Two seconds lets the HUD go away, so the next pass can again expect exactly one.
        app.advance(2);
    }
    // A JSON object where a list is expected neither replaces the rows nor shows a HUD.
    answerNext(json{{"unexpected", "object"}});
    pull(MessageListType::User);
    settle();
    EXPECT_EQ(rows(MessageListType::User), 2u) << "an answer of another kind changes nothing";
    EXPECT_TRUE(windowHuds().empty());
}

// The two lists end their pull-to-refresh differently. The user list stops on a timer, the system
// list when its request finishes.
TEST_F(MessagePage, TheUserListsPullEndsAfterTimeTheSystemListsWithItsAnswer) {
    answerNext(json::array({message("1")}));
    open();
    auto& user = list(MessageListType::User);
    app.server().script(kPath, ScriptedAnswer::droppingConnection());
    pull(MessageListType::User);
    // The connection is dropped, so only the timer can end the refresh: still running at 1.4 s,
    // stopped by 1.6 s.
    app.advance(1.4);
    EXPECT_TRUE(user.refreshHeader()->isRefreshing());
    app.advance(0.2);
    EXPECT_FALSE(user.refreshHeader()->isRefreshing()) << "1.5 s, whatever the answer";

    answerNext(json::array({message("2")}));
    // The first showing of the system list uses the answer scripted just above.
    switchTo(0);
    auto& system = list(MessageListType::System);
    struct Case {
        const char* what;
        ScriptedAnswer answer;
    };
    const Case cases[] = {
        {"data", ScriptedAnswer::withEnvelope(0, json::array({message("3")}))},
        {"null data", ScriptedAnswer::withEnvelope(0, json())},
        {"an error code", ScriptedAnswer::withError(10002, "参数错误")},
        {"no answer", ScriptedAnswer::droppingConnection()},
    };
    // Data, null data, an error code and a dropped connection each stop the header as soon as the
    // pull's request is done. Three seconds between cases lets anything left over from the
    // previous pull run out.
    for (const auto& c : cases) {
        app.server().script(kPath, c.answer);
        pull(MessageListType::System);
        EXPECT_FALSE(system.refreshHeader()->isRefreshing())
            << c.what << ": ends with the request, not on a timer";
        app.advance(3);
    }
    // The system list's loading flag stays set after every case.
    EXPECT_TRUE(system.isMsgLoading()) << "the flag never goes back";
}

// A head tap opens only its own row to the height its model measured, and turns the arrow. A new
// pull rebuilds every model collapsed.
TEST_F(MessagePage, AHeadTapExpandsItsRowAndAPullCollapsesEveryRow) {
    answerNext(json::array({message("1", kLongText), message("2")}));
    open();
    auto& user = list(MessageListType::User);
    auto& table = *user.tableView();
    auto cell = std::dynamic_pointer_cast<SystemMessageCell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The model already holds the expanded height; the table still lays the row out collapsed.
    double expanded = user.messageManager().messages()[0]->height();
    EXPECT_EQ(table.rectForRow({0, 0}).height(), MessageModel::kCollapsedHeight);

    cell->handleGestureDisplay();
    EXPECT_EQ(table.rectForRow({0, 0}).height(), expanded);
    EXPECT_EQ(table.rectForRow({0, 1}).height(), MessageModel::kCollapsedHeight);
    // Fetched again because expanding reloads the row, which can hand out a different cell.
    cell = std::dynamic_pointer_cast<SystemMessageCell>(table.cellForRow({0, 0}));
    // After the 0.3 s turn the arrow is rotated by half a turn: cos π gives a = −1 and sin π gives
    // b = 0.
    app.advance(0.3);
    EXPECT_NEAR(cell->arrowImage()->transform().b, 0, 1e-9) << "half a turn";
    EXPECT_LT(cell->arrowImage()->transform().a, 0);

    // A short message only turns its arrow.
    std::dynamic_pointer_cast<SystemMessageCell>(table.cellForRow({0, 1}))->handleGestureDisplay();
    // A text that fits has no taller height to open to, so the row stays collapsed.
    EXPECT_EQ(table.rectForRow({0, 1}).height(), MessageModel::kCollapsedHeight);

    answerNext(json::array({message("1", kLongText), message("2")}));
    pull(MessageListType::User);
    settle();
    EXPECT_EQ(table.rectForRow({0, 0}).height(), MessageModel::kCollapsedHeight) << "rebuilt collapsed";
}

// Whichever row a tap opens and however the table hands its cells out again, every row on screen
// shows its arrow down while open and up while closed, as drawn, once the turn is over.
TEST_F(MessagePage, EveryRowsArrowShowsWhetherItIsOpen) {
    // Rows 0 and 2 are long and can open; row 1 is short.
    answerNext(json::array({message("1", kLongText), message("2"), message("3", kLongText)}));
    open();
    auto& user = list(MessageListType::User);
    auto& table = *user.tableView();
    // Taps inside the head view as a finger would. It then forces layout and waits out the 0.3 s
    // arrow turn before anything is checked.
    auto tapHead = [&](int row) {
        auto cell = std::dynamic_pointer_cast<SystemMessageCell>(table.cellForRow({0, row}));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(qbtest::tap(*cell->headView(), kit::Point{20, 20}));
        table.layoutIfNeeded();
        app.advance(0.3);
    };
    // The order opens and closes rows repeatedly, including row 1 twice, so reloaded rows and
    // reused cells are both covered.
    for (int row : {1, 0, 2, 1, 0}) {
        SCOPED_TRACE(row);
        tapHead(row);
        for (int shown = 0; shown < 3; ++shown) {
            auto cell = std::dynamic_pointer_cast<SystemMessageCell>(table.cellForRow({0, shown}));
            ASSERT_TRUE(cell) << shown;
            bool open = user.messageManager().messages()[std::size_t(shown)]->isDisplayAll();
            // The presentation layer shows what is drawn. Its a is −1 for an open row and +1 for a
            // closed one.
            const auto drawn = cell->arrowImage()->layer().presentation().transform;
            EXPECT_NEAR(drawn.a, open ? -1 : 1, 1e-9) << "row " << shown << (open ? " open" : " closed");
            // The model transform equals the drawn one only once no animation is still running.
            EXPECT_EQ(cell->arrowImage()->transform(), drawn) << "the turn is over";
        }
    }
}

// The text holds a mobile number and a web address with digits in its path. Only the number may
// become a link.
TEST_F(MessagePage, APhoneNumberInTheTextIsBlueAndOpensTheCallPrompt) {
    answerNext(
        json::array({message("1", "咨询请拨13911112222，详见 http://www.quimbrel.example/13800138000")}));
    open();
    auto cell = std::dynamic_pointer_cast<SystemMessageCell>(
        list(MessageListType::User).tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    const auto& numbers = cell->detailLabel()->phoneNumbers();
    ASSERT_EQ(numbers.size(), 1u) << "the web address stays plain text";
    // The link colour is checked at the first character of the detected number's range.
    EXPECT_EQ(cell->detailLabel()->attributedText()->attributesAt(numbers[0].range.location).foregroundColor,
              kit::PhoneNumberLabel::kLinkColor);

    // Tapping the number brings up one call prompt titled with it, with the call button at its
    // fixed index.
    cell->detailLabel()->onPhoneNumberTapped(numbers[0].number);
    auto alerts = kit::Alert::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "13911112222");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(PhoneAlert::kCallButtonIndex), "呼叫");
    // Dismissed so the alert does not stay visible into later tests.
    alerts[0]->dismiss(0, false);
}

}  // namespace
}  // namespace qb
