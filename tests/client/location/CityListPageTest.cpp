/*
 * Drives the city list page end to end against the scripted demo server. The fixture puts a
 * navigation stack in a key window, and each test pushes a fresh page, then waits until its city
 * handler exists and its requests are answered. Tests pick cities through the hot-city grid, the
 * letter sections or the search results, and wait for the area sheet. They then check what the
 * delegate hears, which requests reached the server, and how the table, index and search bar are
 * laid out. The page's list cache is class-wide, so the fixture empties it before each test. Tests
 * that reopen the page rely on that cache surviving between openings.
 */
#include <algorithm>
#include <cstdlib>

#include "client/core/QBCache.h"
#include "client/data/NotificationNames.h"
#include "client/location/CityListViewController.h"
#include "kit/base/NotificationCenter.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"

namespace qb {

using demo::ScriptedAnswer;
using nlohmann::json;

namespace {

// Collects every region map the page hands its delegate, in arrival order. An empty vector means
// the page chose nothing.
struct ChoiceListener : CityListViewControllerDelegate {
    std::vector<std::map<std::string, std::string>> choices;
    void cityListSelected(CityListViewController&,
                          const std::map<std::string, std::string>& regionInfo) override {
        choices.push_back(regionInfo);
    }
};

// The city list pushed on a navigation stack in the main window, against the demo server.
class CityListPageTest : public ClientTest {
protected:
    CityListPageTest() {
        // The cache is reached through the class, not a page, so lists kept by an earlier test
        // would otherwise spare this one its requests and skew the request counts checked below.
        CityListViewController::listCache().removeAllObjects();
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        // Makes this window findable under the key "window" while the test runs.
        WeakDictionary::addObject(window, "window");
    }

    // Pushes a new page without animation and returns it once its city handler exists and every
    // pending request has an answer, so callers can read sections and rows at once. A failed wait
    // is recorded, but the page is still returned.
    std::shared_ptr<CityListViewController> open() {
        auto page = std::make_shared<CityListViewController>();
        page->setDelegate(listener);
        stack->pushViewController(page, false);
        EXPECT_TRUE(app.runUntil([&] { return page->cityHandler() != nullptr; }));
        EXPECT_TRUE(app.waitForRequests());
        return page;
    }

    // Waits for the area list of a chosen city (from the server or the cache).
    void waitForSheet(CityListViewController& page) {
        // The sheet counts as shown once its own window is not hidden. A cached area list makes
        // this true without a server round trip.
        EXPECT_TRUE(app.runUntil([&] { return !page.toolView().window()->isHidden(); }));
    }

    // Selects the city's row in its letter section (the hot section comes first).
    void chooseCityRow(CityListViewController& page, const std::string& name) {
        // Table sections are the letter groups shifted by one when a hot section exists. With hot
        // cities, group 0 is table section 1; with none, group 0 is section 0.
        auto& groups = page.cityHandler()->normalCitys;
        int firstLetterSection = page.cityHandler()->hotCitys.empty() ? 0 : 1;
        // Selects the first row whose name matches through the table delegate, as a tap would.
        // Returning from inside the loop skips the failure below.
        for (int group = 0; group < int(groups.size()); ++group)
            for (int row = 0; row < int(groups[group].size()); ++row)
                if (groups[group][row]->city_name() == name)
                    return page.didSelectRow(*page.tableView(), {group + firstLetterSection, row});
        // Reached only when no group holds the name; this fails the test without stopping it.
        ADD_FAILURE() << "no row " << name;
    }

    // Names of the current search matches, in the page's order, for membership checks.
    std::vector<std::string> resultNames(CityListViewController& page) {
        std::vector<std::string> names;
        for (auto& city : page.searchArray()) names.push_back(city->city_name());
        return names;
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>();
    // The stack starts with a plain root controller, so a pushed page is second. Tests compare the
    // top controller with front() to see that the page has left.
    std::shared_ptr<kit::NavigationController> stack =
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    // Shared with every opened page as its delegate, so choices from all pages in one test
    // accumulate in one vector.
    std::shared_ptr<ChoiceListener> listener = std::make_shared<ChoiceListener>();
};

// With hot cities, the hot section comes first and holds one row, the grid of hot-city buttons,
// sized to the grid's full height. Letter rows are 44 points high. The section index puts "#" in
// place of the hot title and otherwise mirrors the header titles.
TEST_F(CityListPageTest, ShowsHotCitiesThenLetterGroupsWithAnIndex) {
    auto page = open();
    EXPECT_EQ(page->title(), "城市列表");
    auto& table = *page->tableView();
    auto& titles = page->tableHeardTitle();
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "热门城市");
    EXPECT_EQ(titles[1], "A");
    EXPECT_EQ(table.numberOfSections(), int(titles.size()));
    // The hot section is one row holding the grid, not one row per city.
    EXPECT_EQ(table.numberOfRows(0), 1);
    auto index = table.sectionIndexTitles();
    EXPECT_EQ(index.front(), "#");
    EXPECT_EQ(std::vector<std::string>(index.begin() + 1, index.end()),
              std::vector<std::string>(titles.begin() + 1, titles.end()));

    auto& grid = *page->cellPickerView();
    // The demo data's hot list yields 11 grid buttons.
    EXPECT_EQ(grid.dataArray().size(), 11u);
    EXPECT_EQ(table.rectForRow({0, 0}).size.height, grid.fullHeight());
    EXPECT_EQ(table.rectForRow({1, 0}).size.height, 44);
    EXPECT_EQ(page->searchBar()->placeholder(), "城市/拼音");
}

// A second page that picks the same city takes both the city list and that city's area list from
// the cache. Each endpoint is therefore hit exactly once across the two pages.
TEST_F(CityListPageTest, SecondOpeningAndSecondPickUseTheCache) {
    auto first = open();
    chooseCityRow(*first, "安庆");
    waitForSheet(*first);
    stack->popViewController(false);
    // Dropping the first page shows the cache outlives the page that filled it.
    first.reset();

    auto second = open();
    chooseCityRow(*second, "安庆");
    waitForSheet(*second);
    EXPECT_EQ(app.server().requestsTo("public/city_list").size(), 1u);
    EXPECT_EQ(app.server().requestsTo("public/area_list").size(), 1u);
}

TEST_F(CityListPageTest, DoneReturnsTheCityAndTheFirstAreaAndLeaves) {
    auto page = open();
    EXPECT_TRUE(qbtest::tap(*page->cellPickerView()->buttonAt(0)));  // 北京
    waitForSheet(*page);
    auto requests = app.server().requestsTo("public/area_list");
    ASSERT_EQ(requests.size(), 1u);
    // The grid's first button sends city_id 133, the same id the delegate receives later.
    EXPECT_EQ(requests[0].field("city_id"), "133");

    EXPECT_TRUE(qbtest::tap(*page->toolView().doneButton()));
    app.advance(1);  // the pop's slide
    ASSERT_EQ(listener->choices.size(), 1u);
    const std::map<std::string, std::string> expected = {{"city_name_key", "北京"},
                                                         {"city_id_key", "133"},
                                                         {"area_name_key", "东城区"},
                                                         {"area_id_key", "1001"}};
    // Done, with no area moved on the sheet, reports the first area of the list together with the
    // city.
    EXPECT_EQ(listener->choices[0], expected);
    // The page popped itself, so the root is on top again.
    EXPECT_EQ(stack->topViewController(), stack->viewControllers().front());
    EXPECT_TRUE(page->toolView().window()->isHidden());
}

// An area list that is no list (null for a city the server knows no areas of) is an empty list: it
// is kept like any other and shows an empty sheet, whose "确定" chooses nothing. An answer without
// "data", or a refusal, is not kept and shows no sheet.
TEST_F(CityListPageTest, AnAreaListThatIsNoListShowsAnEmptySheetAndIsKept) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool sheet;
    };
    // Null and a bare object are both kept as empty lists. A body without data, and an error
    // answer, are neither shown nor kept.
    const Case cases[] = {
        {"null", ScriptedAnswer::withEnvelope(0, nullptr), true},
        {"an object", ScriptedAnswer::withEnvelope(0, json{{"area_id", "1"}}), true},
        {"no data", ScriptedAnswer::withRawBody(R"({"code":0})"), false},
        {"a refusal", ScriptedAnswer::withError(30001, "城市不存在"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no kept lists and an empty request log, so its area_list count
        // starts from zero.
        CityListViewController::listCache().removeAllObjects();
        app.server().server().clearRequests();
        auto page = open();
        // Scripted after open() so the city list keeps its normal answer; only the area list
        // changes.
        app.server().script("public/area_list", c.answer);
        EXPECT_TRUE(qbtest::tap(*page->cellPickerView()->buttonAt(0)));  // 北京
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
        auto& sheet = page->toolView();
        EXPECT_EQ(!sheet.window()->isHidden(), c.sheet);
        if (c.sheet) {
            EXPECT_TRUE(sheet.dataArray().empty());
            EXPECT_TRUE(qbtest::tap(*sheet.doneButton()));
            app.advance(1);
            EXPECT_TRUE(listener->choices.empty()) << "no area, no choice";
            // Done with nothing chosen leaves the page on top.
            EXPECT_EQ(stack->topViewController(), page);
            // Cancel closes the empty sheet before the second tap.
            EXPECT_TRUE(qbtest::tap(*sheet.cancelButton()));
            app.advance(1);
        }

        EXPECT_TRUE(qbtest::tap(*page->cellPickerView()->buttonAt(0)));  // 北京 once more
        ASSERT_TRUE(app.waitForRequests());
        app.advance(1);
        // Count after two taps: 1 when the first answer was kept (null, object), 2 when it was
        // dropped (no data, refusal).
        EXPECT_EQ(app.server().requestsTo("public/area_list").size(), c.sheet ? 1u : 2u)
            << "a kept list is not asked for again";
        // Back to the root so the next case pushes a fresh page onto the same stack.
        stack->popToRootViewController(false);
        app.advance(1);
    }
}

TEST_F(CityListPageTest, CancelledSheetTellsNothingAndKeepsTheCity) {
    auto page = open();
    chooseCityRow(*page, "北京");
    waitForSheet(*page);
    EXPECT_TRUE(qbtest::tap(*page->toolView().cancelButton()));
    // Cancel clears the area but leaves the chosen city's id on the page.
    EXPECT_EQ(page->areaID(), "");
    EXPECT_EQ(page->cityID(), "133");
    page->toolViewCompletion(page->toolView());  // nothing chosen: no answer, no leaving
    // back() pops the page without reporting anything to the delegate.
    page->back();
    app.advance(1);
    EXPECT_TRUE(listener->choices.empty());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(CityListPageTest, SearchMatchesNamesAndPinyinStartsAsPlainText) {
    auto page = open();
    page->searchBar()->becomeFirstResponder();
    EXPECT_TRUE(page->isSearchActive());
    struct Case {
        const char* text;
        std::vector<std::string> includes;
        std::vector<std::string> excludes;
    };
    // Names match by substring, and pinyin matches by full-syllable prefix without regard to case,
    // so "BeiJ" narrows the results to one city. Initials such as "bj" match nothing. Pattern and
    // format characters are taken literally, so they match no city.
    const Case cases[] = {
        {"bei", {"北京", "北海"}, {"本溪"}},
        {"BeiJ", {"北京"}, {"北海"}},
        {"京", {"北京", "南京"}, {}},
        {"bj", {}, {"北京"}},
        {"xiamen", {"厦门"}, {}},
        {"changsha", {"长沙"}, {}},
        {".*", {}, {"北京"}},
        {"%@", {}, {"北京"}},
        {"[北", {}, {"北京"}},
    };
    for (auto& c : cases) {
        page->searchBar()->setText(c.text);
        // The update is called directly with the same text, so each case can read searchArray
        // right after it.
        page->updateSearchResultsForSearchController(c.text);
        auto names = resultNames(*page);
        auto has = [&](const std::string& name) { return std::ranges::find(names, name) != names.end(); };
        for (auto& name : c.includes) EXPECT_TRUE(has(name)) << c.text << " " << name;
        for (auto& name : c.excludes) EXPECT_FALSE(has(name)) << c.text << " " << name;
    }
}

TEST_F(CityListPageTest, NoHitsGivesOneRowThatCannotBePicked) {
    auto page = open();
    page->searchBar()->becomeFirstResponder();
    // Typing through the field runs the search as a keyboard would, with no explicit update call.
    page->searchBar()->textField()->insertText("bj");
    auto& results = *page->resultVC();
    auto& table = *results.tableView();
    // With no matches, the results table still shows one row: a placeholder message.
    ASSERT_EQ(table.numberOfRows(0), 1);
    EXPECT_EQ(results.cellForRow(table, {0, 0})->textLabel()->text(), "未找到相关位置,请修改重试");
    // Picking the placeholder chooses no city and keeps the search active.
    results.didSelectRow(table, {0, 0});
    EXPECT_EQ(page->cityID(), "");
    EXPECT_TRUE(page->isSearchActive());
}

TEST_F(CityListPageTest, PickingAResultEndsTheSearchAndOpensTheAreas) {
    auto page = open();
    page->searchBar()->becomeFirstResponder();
    page->searchBar()->textField()->insertText("shanghai");
    auto& results = *page->resultVC();
    EXPECT_FALSE(results.view()->isHidden());
    // Results sit 64 points down: the search bar at y 20 plus its 44-point height.
    EXPECT_EQ(results.tableView()->frame().origin.y, 64);
    ASSERT_EQ(results.dataArray().size(), 1u);
    results.didSelectRow(*results.tableView(), {0, 0});
    EXPECT_FALSE(page->isSearchActive());
    EXPECT_EQ(page->searchBar()->text(), "");
    EXPECT_EQ(page->cityName(), "上海");
    waitForSheet(*page);
    // The area fields take the first area of the returned list once the sheet appears.
    EXPECT_EQ(page->areaName(), "黄浦区");
    EXPECT_EQ(page->areaID(), "1747");
}

TEST_F(CityListPageTest, CancellingTheSearchPutsThePageBack) {
    auto page = open();
    page->searchBar()->becomeFirstResponder();
    // While searching, the navigation bar hides and the search bar moves up to y 20, just under
    // the status bar.
    EXPECT_TRUE(stack->isNavigationBarHidden());
    EXPECT_EQ(page->searchBar()->frame().origin.y, 20);
    page->searchBar()->textField()->insertText("bei");
    EXPECT_FALSE(page->searchArray().empty());

    // Cancel restores the bar, puts the search bar back as the table header, clears its text,
    // detaches the results view and picks nothing.
    EXPECT_TRUE(qbtest::tap(*page->searchBar()->cancelButton()));
    EXPECT_FALSE(page->isSearchActive());
    EXPECT_FALSE(stack->isNavigationBarHidden());
    EXPECT_EQ(page->tableView()->tableHeaderView(), page->searchBar());
    EXPECT_EQ(page->searchBar()->text(), "");
    EXPECT_EQ(page->resultVC()->view()->superview(), nullptr);
    EXPECT_EQ(page->cityID(), "");
}

// A finger on the bar both moves it up and gives its field the keyboard; a second tap is not needed.
TEST_F(CityListPageTest, OneTapOnTheSearchBarActivatesAndFocusesIt) {
    auto page = open();
    window->layoutIfNeeded();
    auto& field = *page->searchBar()->textField();
    // The field's centre converted to window coordinates, where the touches are sent.
    kit::Point middle = field.convertPoint(field.bounds().center(), nullptr);
    window->sendTouch(kit::TouchPhase::Began, middle);
    window->sendTouch(kit::TouchPhase::Ended, middle);
    EXPECT_TRUE(page->isSearchActive());
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_TRUE(kit::Window::isKeyboardVisible());
    // Activation moves the search bar out of the table header into the page's view.
    EXPECT_EQ(page->searchBar()->superview(), page->view().get());
    field.insertText("bei");
    EXPECT_FALSE(page->searchArray().empty());
}

// With an empty hot list there is no grid, and letter groups start at section 0. The index still
// begins with "#", which now takes the first letter's place: titles "B","C" give the index
// "#","C".
TEST_F(CityListPageTest, WithoutHotCitiesTheFirstLetterIndexIsHash) {
    app.server().script(
        "public/city_list",
        ScriptedAnswer::withEnvelope(
            0, json{{"host_city", json::array()},
                    {"city_list", json{{{"city_id", "2"}, {"city_alpha", "B"}, {"city_name", "北京"}},
                                       {{"city_id", "3"}, {"city_alpha", "C"}, {"city_name", "重庆"}}}}}));
    auto page = open();
    EXPECT_EQ(page->tableHeardTitle(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(page->tableView()->sectionIndexTitles(), (std::vector<std::string>{"#", "C"}));
    EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(page->cellPickerView(), nullptr);
}

TEST_F(CityListPageTest, ReloadWithAListAnnouncesTheNetworkIsBack) {
    auto page = open();
    int announced = 0;
    auto observer = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<NetWorkWorks>(
        observer, [&](const NetWorkWorks&) { ++announced; });
    // The city list is already kept, so this reload sends no second city_list request, yet it
    // still posts NetWorkWorks once.
    page->requestData();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(app.server().requestsTo("public/city_list").size(), 1u);
}

// Draws the page with its area sheet open; QB_SHOT_DIR keeps the picture.
TEST_F(CityListPageTest, ShotWithHotCitiesIndexAndAreaSheet) {
    auto page = open();
    chooseCityRow(*page, "北京");
    waitForSheet(*page);
    // A canvas the size of the window at scale 2. The sheet lives in its own window, so it is
    // drawn over the page in a second pass.
    kit::CairoCanvas canvas(window->bounds().size, 2);
    window->draw(canvas);
    page->toolView().window()->draw(canvas);
    const char* dir = std::getenv("QB_SHOT_DIR");
    // Falls back to the test framework's temp directory when QB_SHOT_DIR is unset.
    auto path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/city_list.png";
    EXPECT_TRUE(canvas.writePNG(path)) << path;
}

}  // namespace

}  // namespace qb
