/*
 * Drives the address book page through the shared address page fixture. Each test logs in, opens
 * the page on the navigation stack, scripts server answers by path, and lets the app settle. It
 * then checks the table, cells, cover, alerts, the stored session address and the requests sent.
 * Answers must be scripted before the open or reload that reads them. Request logs are cleared
 * before any step whose requests are counted.
 */
#include "client/data/NotificationNames.h"
#include "client/location/AddressEditViewController.h"
#include "client/location/AddressTableViewCell.h"
#include "client/location/AddressViewController.h"
#include "kit/base/Format.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Screen.h"
#include "tests/client/location/AddressPageFixture.h"

namespace qb {

namespace {

using nlohmann::json;

class AddressBookTest : public AddressPageFixture {
protected:
    // Every test starts logged in, the state in which the book loads the saved list.
    AddressBookTest() { logIn(); }

    std::shared_ptr<AddressViewController> openBook() {
        return open(std::make_shared<AddressViewController>());
    }

    // Returns the cell at section 0, row index, cast to an address cell; the result is null when
    // the table gives no cell or another cell type, so callers check it before use.
    static std::shared_ptr<AddressTableViewCell> row(AddressViewController& page, int index) {
        return std::dynamic_pointer_cast<AddressTableViewCell>(page.tableView()->cellForRow({0, index}));
    }
};

TEST_F(AddressBookTest, ShowsTheSavedAddressesWithEditAndDeleteButNoDefaultMarker) {
    auto page = openBook();
    EXPECT_EQ(page->title(), "我的收货地址");
    EXPECT_EQ(page->addButton()->currentTitle(), "+新建");
    ASSERT_EQ(page->tableView()->numberOfRows(0), 4);
    // The table starts at y 64, the same position the scrolled-list test expects row 0 to return
    // to.
    EXPECT_EQ(page->tableView()->frame().origin.y, 64);
    auto cell = row(*page, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "王小明");
    EXPECT_EQ(cell->phoneLabel()->text(), "13800138000");
    EXPECT_EQ(cell->addressLabel()->text(), "北京 王府井百货大楼 王府井大街255号3层");
    EXPECT_FALSE(cell->editView()->isHidden());
    // In the plain book the default marker stays hidden, even on the first row.
    EXPECT_TRUE(cell->defaultView()->isHidden());
    EXPECT_EQ(cell->editButton()->currentTitle(), "  编辑");
    EXPECT_EQ(cell->deleteButton()->currentTitle(), "  删除");
}

TEST_F(AddressBookTest, ListAnswersDecideBetweenCoverAndTable) {
    struct Case {
        const char* name;
        json data;
        bool cover;
        int rows;
    };
    // The cases run in order on one page. The last two depend on the row left by the "list" case:
    // an answer that is neither null nor an array leaves the previous table and cover as they
    // were.
    const Case cases[] = {
        {"null", nullptr, true, 0},
        {"empty list", json::array(), false, 0},
        {"list", json::array({address(1, "天安门广场", "1号")}), false, 1},
        {"dictionary: nothing changes", json{{"msg", "x"}}, false, 1},
        {"text: nothing changes", "none", false, 1},
    };
    auto page = openBook();
    for (auto& c : cases) {
        answer("address/get_list", c.data);
        page->requestData();
        settle();
        // The cover and scrolling are checked as opposites: scrolling is off exactly when the
        // cover shows.
        EXPECT_EQ(!page->emptyImageView()->isHidden(), c.cover) << c.name;
        EXPECT_EQ(page->tableView()->isScrollEnabled(), !c.cover) << c.name;
        EXPECT_EQ(page->tableView()->numberOfRows(0), c.rows) << c.name;
    }
    // The picture inside the cover is found by its tag, while the cover itself spans the whole
    // screen.
    auto& picture = *page->emptyImageView()->viewWithTag(AddressViewController::kEmptyPictureTag);
    EXPECT_EQ(picture.frame().size, (kit::Size{150, 150}));
    EXPECT_EQ(page->emptyImageView()->frame(), kit::Screen::main().bounds());
}

TEST_F(AddressBookTest, RecordsWithoutCoordinateAreGeocodedEachIntoItself) {
    // The map service is set to answer in reverse order. Records 0 and 1 must still end with the
    // coordinates of their own places, so each geocode result has to land in the record that asked
    // for it.
    kit::MapService::shared().setAnswersReversed(true);
    // Latitudes "0.5" and null lead to geocoding. The text "1" and the number 39.9 are kept, and
    // the number comes out as the text "39.9".
    answer("address/get_list",
           json::array({address(1, "王府井百货大楼", "3层", "0.5"), address(2, "西单大悦城", "5层", nullptr),
                        address(3, "三里屯太古里", "北区", "1"), address(4, "人民广场", "2号楼", 39.9)}));
    auto page = openBook();
    auto& records = page->addManager().addressLists();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]->lat, "39.920011");
    EXPECT_EQ(records[0]->lng, "116.417848");
    EXPECT_EQ(records[1]->lat, "39.916548");
    EXPECT_EQ(records[1]->lng, "116.380122");
    EXPECT_EQ(records[2]->lat, "1") << "1 counts as a coordinate";
    EXPECT_EQ(records[3]->lat, "39.9");
}

TEST_F(AddressBookTest, RowHeightIsTextHeightPlus110AndTheAddressLabelStopsAt200) {
    std::string longDetail;
    // Forty repeats make a detail whose measured height passes 200, so the row outgrows the label
    // cap.
    for (int i = 0; i < 40; ++i) longDetail += "很长的门牌号码";
    answer("address/get_list",
           json::array({address(1, "天安门广场", "1号"), address(2, "天安门广场", longDetail)}));
    auto page = openBook();
    auto& records = page->addManager().addressLists();
    // Measures the way the rows are expected to: screen width less 30, character wrapping,
    // 14-point system font.
    kit::TextLayoutOptions options;
    options.maxWidth = kit::Screen::main().bounds().size.width - 30;
    options.lineBreak = kit::LineBreakMode::CharWrap;
    for (int i = 0; i < 2; ++i) {
        double text =
            kit::measureText(AddressManager::addressLine(*records[i]), kit::Font::systemFont(14), options)
                .height;
        // The expected height is rounded to float before comparing, e.g. a text height of 17 gives
        // a row height of 127.
        EXPECT_DOUBLE_EQ(page->tableView()->rectForRow({0, i}).size.height, float(text + 110)) << i;
    }
    // Row 1 is scrolled to the top and laid out so that its cell exists and its label has a frame.
    page->tableView()->scrollToRow({0, 1}, kit::TableViewScrollPosition::Top, false);
    page->tableView()->layoutIfNeeded();
    auto tall = row(*page, 1);
    ASSERT_TRUE(tall);
    tall->layoutIfNeeded();
    EXPECT_EQ(tall->addressLabel()->frame().size.height, 200);
    // The row keeps the full text height, over 310 (200 plus 110), even though the label is cut at
    // 200.
    EXPECT_GT(page->tableView()->rectForRow({0, 1}).size.height, 310);
}

TEST_F(AddressBookTest, DeletingTheCurrentAddressDropsItAtOnceAndOnlyOkReloads) {
    struct Case {
        const char* msg;
        int reloads;
    };
    // Only the exact lower-case "ok" triggers a reload; "OK" and any other message send no list
    // request.
    for (auto c : {Case{"ok", 1}, Case{"OK", 0}, Case{"地址不存在", 0}}) {
        auto page = openBook();
        auto current = std::make_shared<AddressModel>();
        current->addressid = "12";
        User::shareInstance().setAddressModel(current);
        answer("address/del", {{"msg", c.msg}});
        // Cleared after the page's own opening request, so only reloads caused by the delete are
        // counted.
        app.server().server().clearRequests();
        // The current record has id "12" and the deletion names "012", yet the session is cleared
        // before any answer arrives, so the ids are not compared as plain strings.
        page->deleteCurrentAddressWithAddressID("012");
        EXPECT_EQ(User::shareInstance().addressModel(), nullptr) << "before the answer";
        settle();
        EXPECT_EQ(int(app.server().requestsTo("address/get_list").size()), c.reloads) << c.msg;
        ASSERT_EQ(app.server().requestsTo("address/del").size(), 1u);
        EXPECT_EQ(app.server().requestsTo("address/del")[0].field("address_id"), "012");
    }
}

TEST_F(AddressBookTest, DeletingAnotherAddressKeepsTheCurrentOne) {
    auto page = openBook();
    auto current = std::make_shared<AddressModel>();
    current->addressid = "7";
    User::shareInstance().setAddressModel(current);
    // Ids "7" and "8" differ, so the session keeps the very same record pointer.
    page->deleteCurrentAddressWithAddressID("8");
    EXPECT_EQ(User::shareInstance().addressModel(), current);
}

TEST_F(AddressBookTest, DeleteButtonAsksFirstAndOnlyConfirmSends) {
    auto page = openBook();
    auto cell = row(*page, 1);
    auto id = cell->addressModel()->addressid;
    // Button 0 cancels and sends nothing, and button 1 confirms, so after each round the delete
    // count equals the button index.
    for (int button : {0, 1}) {
        EXPECT_TRUE(qbtest::tap(*cell->deleteButton()));
        ASSERT_EQ(alertMessages(), std::vector<std::string>{"确定删除该地址?"});
        auto alert = kit::Alert::visibleAlerts()[0];
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
        alert->clickButtonAtIndex(button);
        settle();
        EXPECT_EQ(app.server().requestsTo("address/del").size(), std::size_t(button));
    }
    EXPECT_EQ(app.server().requestsTo("address/del")[0].field("address_id"), id);
    EXPECT_EQ(page->tableView()->numberOfRows(0), 3) << "reloaded after the server's ok";
}

TEST_F(AddressBookTest, DeletingTheLastRowsOfAScrolledListShowsTheFirstRowWholeUnderTheBar) {
    json list = json::array();
    for (int id = 1; id <= 5; ++id) list.push_back(address(id, kit::format("小区%d", id), "1号楼"));
    answer("address/get_list", list);
    auto page = openBook();
    // Scrolls by 1000 points from mid-screen so the five-row list has a positive offset before the
    // delete.
    ASSERT_TRUE(qbtest::scroll({187, 400}, 0, 1000));
    ASSERT_GT(page->tableView()->contentOffset().y, 0) << "five rows reach past the screen";

    EXPECT_TRUE(qbtest::tap(*row(*page, 4)->deleteButton()));
    // The reload that follows "ok" answers with the list minus the fifth record.
    list.erase(4);
    answer("address/del", {{"msg", "ok"}});
    answer("address/get_list", list);
    EXPECT_TRUE(qbtest::tap("确定"));
    settle();
    ASSERT_EQ(page->tableView()->numberOfRows(0), 4);
    // After the shorter reload the offset must come back, so row 0's top in window coordinates
    // sits at 64 and not under the bar.
    EXPECT_EQ(row(*page, 0)->convertPoint({0, 0}, nullptr).y, 64) << "the first row starts at the bar";
    EXPECT_TRUE(qbtest::shows("北京 小区1 1号楼"));
}

TEST_F(AddressBookTest, NewAndEditOpenTheEditorAndASaveReloadsTheBook) {
    auto page = openBook();
    EXPECT_TRUE(qbtest::tap(*page->addButton()));
    // One second lets the push finish before the top controller is read.
    app.advance(1);
    auto editor = std::dynamic_pointer_cast<AddressEditViewController>(stack->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editType(), AddressEditType::New);
    EXPECT_EQ(editor->title(), "新建收货地址");
    // Popped without animation so the next push lands on the book.
    stack->popViewController(false);

    EXPECT_TRUE(qbtest::tap(*row(*page, 2)->editButton()));
    app.advance(1);
    editor = std::dynamic_pointer_cast<AddressEditViewController>(stack->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editType(), AddressEditType::Edit);
    EXPECT_EQ(editor->editView()->addressTextField->text(), "湖滨银泰超市");

    // The editor is still on top when the notification is posted, so the book below it must react
    // to AddressSaved by requesting its list exactly once.
    app.server().server().clearRequests();
    kit::NotificationCenter::defaultCenter().post(AddressSaved{});
    settle();
    EXPECT_EQ(app.server().requestsTo("address/get_list").size(), 1u);
}

TEST_F(AddressBookTest, TappingARowOfThePlainBookDoesNothing) {
    auto page = openBook();
    // The book was opened without a delegate; selecting a row raises no alert and pushes nothing.
    page->didSelectRow(*page->tableView(), {0, 0});
    EXPECT_TRUE(alertMessages().empty());
    EXPECT_EQ(stack->topViewController(), page);
}

}  // namespace

}  // namespace qb
