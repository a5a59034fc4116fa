/*
 * Tests the two address choosers built on the address book page. The home chooser puts a location
 * row before the saved addresses and a manage row after them; the cart chooser lists only the
 * saved addresses. A SnapshotListener set as delegate records, at the moment a pick is reported,
 * what the user defaults and the session held and how deep the stack was. This lets the tests
 * check the order of storing, telling and closing. List answers are scripted before a chooser
 * opens, because a logged-in chooser asks for its list as it opens.
 */
#include "client/location/AddressBMapViewController.h"
#include "client/location/AddressTableViewCell.h"
#include "client/location/HomeSetAddressController.h"
#include "client/location/ShopAddressSelectController.h"
#include "kit/base/Format.h"
#include "tests/client/location/AddressPageFixture.h"

namespace qb {

namespace {

using nlohmann::json;

// Notes what the session and the defaults held when the chooser told it, and whether the chooser
// was still open then.
struct SnapshotListener : AddressListener {
    // Calls the base first so the pick lands in chosen, then reads the state the chooser has set
    // up by that point.
    void addressCellDidSelectModel(const std::shared_ptr<AddressModel>& model) override {
        AddressListener::addressCellDidSelectModel(model);
        peiSong = kit::UserDefaults::standard().objectForKey("PeiSongAddress");
        cityAddress = kit::UserDefaults::standard().objectForKey("cityAddress");
        session = User::shareInstance().addressModel();
        // stack is null until the fixture constructor sets it; while null, the depth reads 0.
        stackDepth = stack ? stack->viewControllers().size() : 0;
    }
    json peiSong, cityAddress;
    std::shared_ptr<AddressModel> session;
    std::size_t stackDepth = 0;
    // Not owned; it points at the fixture's navigation controller, which outlives every pick.
    kit::NavigationController* stack = nullptr;
};

class AddressChooserTest : public AddressPageFixture {
protected:
    // Links the listener to the stack before any chooser opens, so stackDepth is read from the
    // real stack.
    AddressChooserTest() { snapshot->stack = stack.get(); }

    std::shared_ptr<HomeSetAddressController> openHomeChooser() {
        auto page = std::make_shared<HomeSetAddressController>();
        // The delegate is set before opening so that every pick in a test reaches the listener.
        page->setDelegate(snapshot);
        return open(page);
    }

    static json threeAddresses() {
        return json::array({address(21, "天安门广场", "东长安街1号"), address(22, "西单大悦城", "5层"),
                            address(23, "三里屯太古里", "北区")});
    }

    // The height of a row in section 0 as the table laid it out.
    static double rowHeight(AddressViewController& page, int row) {
        return page.tableView()->rectForRow({0, row}).size.height;
    }

    std::shared_ptr<SnapshotListener> snapshot = std::make_shared<SnapshotListener>();
};

TEST_F(AddressChooserTest, LoggedOutShowsLocationAndManageRowsOnlyAndAsksNothing) {
    auto page = openHomeChooser();
    EXPECT_EQ(page->title(), "选择地址");
    EXPECT_TRUE(page->addButton()->isHidden());
    // Logged out, the chooser sends no list request and hides the add button.
    EXPECT_TRUE(app.server().requestsTo("address/get_list").empty());
    auto& table = *page->tableView();
    ASSERT_EQ(table.numberOfRows(0), 2);
    // The location row is 54 high and the manage row 60.
    EXPECT_EQ(rowHeight(*page, 0), 54);
    EXPECT_EQ(rowHeight(*page, 1), 60);
    EXPECT_TRUE(std::dynamic_pointer_cast<HeightAddressCell>(table.cellForRow({0, 1})));
}

TEST_F(AddressChooserTest, ThreeAddressesMakeFiveRowsWithTheirHeights) {
    logIn();
    answer("address/get_list", threeAddresses());
    auto page = openHomeChooser();
    EXPECT_FALSE(page->addButton()->isHidden());
    ASSERT_EQ(page->tableView()->numberOfRows(0), 5);
    auto& manager = page->addManager();
    for (int i = 0; i < 3; ++i) {
        double book = manager.cellHeightWithIndexPath({0, i});
        // Address rows sit one below their book index and are 40 shorter than the book's height
        // for the same record; the first adds 30 back for its caption. If each book height were
        // 150, row 1 would be 140 and rows 2 and 3 would be 110.
        EXPECT_DOUBLE_EQ(rowHeight(*page, i + 1), book - 40 + (i == 0 ? 30 : 0)) << i;
    }
    EXPECT_EQ(rowHeight(*page, 4), 60);
    auto first = std::dynamic_pointer_cast<AddressTableViewCell>(page->tableView()->cellForRow({0, 1}));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->mainAddress());
    EXPECT_TRUE(first->editView()->isHidden());
    // The caption is the page's own title label, moved into the first address cell and found by
    // its tag.
    EXPECT_EQ(first->viewWithTag(HomeSetAddressController::kCaptionTag), page->titleLabel());
    // The caption space pushes the name down to y 30 and the default logo to y 58.
    EXPECT_EQ(first->nameLabel()->frame().origin.y, 30);
    EXPECT_EQ(first->defaultLogo()->frame(), (kit::Rect{10, 58, 20, 20}));

    // Row 4, the manage row, pushes a plain address book with no delegate, so picks there are not
    // reported back.
    page->didSelectRow(*page->tableView(), {0, 4});
    app.advance(1);
    auto book = std::dynamic_pointer_cast<AddressViewController>(stack->topViewController());
    ASSERT_TRUE(book);
    EXPECT_FALSE(std::dynamic_pointer_cast<HomeSetAddressController>(book));
    EXPECT_EQ(book->delegate(), nullptr);
}

TEST_F(AddressChooserTest, AReusedRowLosesTheCaption) {
    logIn();
    auto many = json::array();
    for (int i = 0; i < 12; ++i)
        many.push_back(address(100 + i, "天安门广场", "东长安街" + std::to_string(i) + "号"));
    answer("address/get_list", many);
    auto page = openHomeChooser();
    auto& table = *page->tableView();
    auto captioned = table.cellForRow({0, 1});
    ASSERT_TRUE(captioned);
    // Row 13 is the manage row after location and twelve addresses; scrolling to it makes the
    // table reuse row 1's cell.
    table.scrollToRow({0, 13}, kit::TableViewScrollPosition::Bottom, false);
    table.layoutIfNeeded();
    auto reused = table.indexPathForCell(*captioned);
    ASSERT_TRUE(reused.has_value()) << "the row came back for another address";
    EXPECT_NE(reused->row, 1);
    // Once reused, the cell must have dropped the caption view and moved its name back to y 0.
    EXPECT_EQ(captioned->viewWithTag(HomeSetAddressController::kCaptionTag), nullptr);
    EXPECT_EQ(std::static_pointer_cast<AddressTableViewCell>(captioned)->nameLabel()->frame().origin.y, 0);
}

TEST_F(AddressChooserTest, AnIncompleteAddressIsRefusedInBothChoosers) {
    logIn();
    // One record lacks the detail and the other the street; both are refused.
    auto incomplete = json::array({address(31, "天安门广场", ""), address(32, "", "3层")});
    auto cart = std::make_shared<ShopAddressSelectController>();
    cart->setDelegate(snapshot);
    std::vector<std::pair<std::shared_ptr<AddressViewController>, int>> choosers;
    answer("address/get_list", incomplete);
    // Address rows start at 1 in the home chooser and at 0 in the cart chooser, which is why each
    // chooser is paired with its first row.
    choosers.push_back({openHomeChooser(), 1});
    answer("address/get_list", incomplete);
    choosers.push_back({open(cart), 0});
    for (auto& [page, firstRow] : choosers)
        for (int row : {firstRow, firstRow + 1}) {
            page->didSelectRow(*page->tableView(), {0, row});
            ASSERT_EQ(alertMessages(), std::vector<std::string>{"请补全该地址信息"});
            EXPECT_EQ(kit::Alert::visibleAlerts()[0]->buttonTitleAtIndex(0), "好的");
            kit::Alert::visibleAlerts()[0]->dismiss(0, false);
        }
    EXPECT_TRUE(snapshot->chosen.empty());
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("PeiSongAddress").is_null());
    // Three controllers remain, the root and both choosers, so no chooser closed.
    EXPECT_EQ(stack->viewControllers().size(), 3u);
}

TEST_F(AddressChooserTest, ASavedPickIsStoredThenToldThenTheChooserCloses) {
    logIn();
    answer("address/get_list", threeAddresses());
    auto page = openHomeChooser();
    // Row 2 is the second address, list index 1.
    page->didSelectRow(*page->tableView(), {0, 2});
    ASSERT_EQ(snapshot->chosen.size(), 1u);
    auto& record = page->addManager().addressLists()[1];
    EXPECT_EQ(snapshot->chosen[0], record) << "the very record of the list";
    EXPECT_EQ(snapshot->peiSong, "西单大悦城");
    EXPECT_EQ(snapshot->session, record);
    // cityAddress pairs the record's city name with its street.
    EXPECT_EQ(snapshot->cityAddress, (json{{"cityName", "北京"}, {"address", "西单大悦城"}}));
    // The defaults and the session were written before the delegate heard of the pick, and the
    // chooser only closes after the clock advances.
    EXPECT_EQ(snapshot->stackDepth, 2u) << "still open when told";
    app.advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(AddressChooserTest, AMapPickLeavesTheStackAtItsRoot) {
    logIn();
    auto page = openHomeChooser();
    // Row 0, the location row, opens the map picker; settle lets its nearby search answer.
    page->didSelectRow(*page->tableView(), {0, 0});
    app.advance(1);
    auto picker = std::dynamic_pointer_cast<AddressBMapViewController>(stack->topViewController());
    ASSERT_TRUE(picker);
    settle();
    ASSERT_FALSE(picker->searchManager().searchList().empty());
    auto place = picker->searchManager().searchList()[0];
    picker->didSelectRow(*picker->tableView(), {0, 0});
    app.advance(1);
    // Picking a map place pops both the picker and the chooser, back to the root.
    EXPECT_EQ(stack->viewControllers().size(), 1u);

    EXPECT_EQ(kit::UserDefaults::standard().stringForKey("PeiSongAddress"), place->name);
    EXPECT_EQ(kit::UserDefaults::standard().objectForKey("cityAddress"),
              (json{{"cityName", place->city}, {"address", place->address}}));
    ASSERT_EQ(snapshot->chosen.size(), 1u);
    auto& point = *snapshot->chosen[0];
    EXPECT_EQ(point.district, place->address);
    EXPECT_EQ(point.cityname, place->city);
    // Coordinates are carried as "%lf" text, which has six decimals.
    EXPECT_EQ(point.lat, kit::format("%lf", place->pt.latitude));
    EXPECT_EQ(point.lng, kit::format("%lf", place->pt.longitude));
    // A map point carries no address id.
    EXPECT_TRUE(point.addressid.empty());
    EXPECT_EQ(snapshot->session, nullptr) << "the home page, not the chooser, stores a map point";
}

TEST_F(AddressChooserTest, TheLocationRowDoesNothingWithLocationServicesOff) {
    // With location services off, the location row pushes nothing.
    kit::LocationManager::shared().setLocationServicesEnabled(false);
    auto page = openHomeChooser();
    page->didSelectRow(*page->tableView(), {0, 0});
    app.advance(1);
    EXPECT_EQ(stack->topViewController(), page);
}

TEST_F(AddressChooserTest, AnEmptyListIsCoveredBelowTheLocationRow) {
    logIn();
    // A null list shows the cover. In the home chooser it starts at y 118, which is 64 plus the
    // 54-point location row.
    answer("address/get_list", nullptr);
    auto page = openHomeChooser();
    EXPECT_FALSE(page->emptyImageView()->isHidden());
    EXPECT_EQ(page->emptyImageView()->frame().origin.y, 118);
}

TEST_F(AddressChooserTest, TheCartChooserOnlyTellsItsDelegate) {
    logIn();
    answer("address/get_list", threeAddresses());
    auto cart = std::make_shared<ShopAddressSelectController>();
    cart->setDelegate(snapshot);
    open(cart);
    EXPECT_EQ(cart->title(), "选择地址");
    ASSERT_EQ(cart->tableView()->numberOfRows(0), 3);
    // Cart rows have no caption, so each row is the book height less 40.
    EXPECT_DOUBLE_EQ(rowHeight(*cart, 0), cart->addManager().cellHeightWithIndexPath({0, 0}) - 40);
    cart->didSelectRow(*cart->tableView(), {0, 0});
    ASSERT_EQ(snapshot->chosen.size(), 1u);
    EXPECT_EQ(snapshot->chosen[0], cart->addManager().addressLists()[0]);
    app.advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    // Unlike the home chooser, the cart chooser writes neither the defaults nor the session.
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("PeiSongAddress").is_null());
    EXPECT_TRUE(kit::UserDefaults::standard().objectForKey("cityAddress").is_null());
    EXPECT_EQ(User::shareInstance().addressModel(), nullptr);
}

TEST_F(AddressChooserTest, BackTakesTheLoadingPanelAlong) {
    logIn();
    auto page = openHomeChooser();
    // The loading panel is shown on the window, not on the page's view; the test checks that back
    // removes it together with the page.
    page->showHud = ShowHUD::showText(std::nullopt, nullptr, window);
    ASSERT_FALSE(kit::Hud::allHUDsForView(*window).empty());
    page->back();
    app.advance(1);
    EXPECT_TRUE(kit::Hud::allHUDsForView(*window).empty());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

}  // namespace

}  // namespace qb
