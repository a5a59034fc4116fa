/*
 * Tests the address editor page: the save checks and their order, input limits on name and phone,
 * and the fields sent to address/add or address/edit. It also covers the city panel, the place
 * search and map pickers that fill the street, and keyboard handling. Helpers fill the five form
 * fields, tap save and read the last message shown, and pick a city by scanning the panel's table
 * for a row with that text. Answers are scripted before the tap that sends, and settle lets both
 * the request and the resulting navigation finish.
 */
#include <functional>
#include <vector>

#include "client/data/NotificationNames.h"
#include "client/location/AddressBMapViewController.h"
#include "client/location/AddressEditViewController.h"
#include "client/location/AddressSearchViewController.h"
#include "client/location/AddressViewController.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/Utf16.h"
#include "tests/client/location/AddressPageFixture.h"

namespace qb {

namespace {

using nlohmann::json;

class AddressEditorTest : public AddressPageFixture {
protected:
    AddressEditorTest() { logIn(); }

    // Opens a new form with no record by default; edit tests pass a stored record to prefill it.
    std::shared_ptr<AddressEditViewController> openEditor(AddressEditType type = AddressEditType::New,
                                                          std::shared_ptr<AddressModel> record = nullptr) {
        return open(AddressEditViewController::initWithEditType(type, std::move(record)));
    }

    // An edit record with both coordinates set, latitude through the helper and longitude
    // afterwards, so an edit without a pick has coordinates to resend.
    static std::shared_ptr<AddressModel> storedRecord() {
        auto record = AddressModel::initWithDictionary(address(41, "王府井百货大楼", "3层", "39.920011"));
        record->lng = "116.417848";
        return record;
    }

    struct Form {
        // Only the name must be given; the other fields default to empty, so a Form holding just a
        // name leaves phone, city, street and detail blank.
        std::string name, phone = {}, city = {}, street = {}, detail = {};
    };
    // Writes all five fields, blanking any the form leaves empty, so a case never inherits text
    // from the case before it.
    static void fill(AddressEditViewController& page, const Form& form) {
        auto& view = *page.editView();
        view.nameTextField->setText(form.name);
        view.phoneTextField->setText(form.phone);
        view.cityTextField->setText(form.city);
        view.addressTextField->setText(form.street);
        view.detailAddressTexiField->setText(form.detail);
    }
    static Form complete() { return {"王小明", "13812345678", "北京", "天安门广场", "东长安街1号"}; }

    // Saves and answers the message shown, or "" when the form went to the server.
    std::string save(AddressEditViewController& page) {
        app.advance(3);  // earlier messages go away
        // Cleared so that only this tap's add or edit request counts as sent.
        app.server().server().clearRequests();
        EXPECT_TRUE(qbtest::tap(*page.editView()->saveButton));
        // Messages are read right after the tap, before settle moves the clock on.
        auto texts = hudTexts();
        settle();
        bool sent = !app.server().requestsTo("address/add").empty() ||
                    !app.server().requestsTo("address/edit").empty();
        if (sent) return "";
        // The last text is the newest; "(nothing)" marks a save that neither sent a request nor
        // showed a message.
        return texts.empty() ? "(nothing)" : texts.back();
    }

    // Shows the city panel and taps the city named `name` there.
    void chooseCity(AddressEditViewController& page, const std::string& name) {
        EXPECT_TRUE(qbtest::tap(*page.editView()->cityButton));
        settle();
        // The city button must open the panel, whose table lists the cities the loop searches.
        ASSERT_TRUE(page.isCityPanelShown());
        auto& table = *page.tableView();
        // Returns as soon as the named row is selected; finishing both loops means no row has that
        // text, and the test fails.
        for (int section = 0; section < table.numberOfSections(); ++section)
            for (int row = 0; row < table.numberOfRows(section); ++row)
                if (page.cellForRow(table, {section, row})->textLabel()->text() == name)
                    return page.didSelectRow(table, {section, row});
        FAIL() << "no city " << name;
    }

    static std::shared_ptr<GeoSearchModel> place(const std::string& name, const std::string& city, double lat,
                                                 double lng) {
        // Builds a search result whose address is the name plus a suffix, with the given city and
        // point.
        return std::make_shared<GeoSearchModel>(GeoSearchModel{name, name + "地址", city, {lat, lng}});
    }
};

TEST_F(AddressEditorTest, ChecksRunInOrderAndStopAtTheFirstFailure) {
    auto page = openEditor();
    EXPECT_EQ(page->title(), "新建收货地址");
    // Sixty-one characters, one over the detail limit that the last two cases hit.
    std::string sixtyOne(61, 'a');
    struct Case {
        Form form;
        const char* message;
    };
    // Each case adds what the previous one lacked, so the message names the first failing check:
    // name, phone, city, street, detail, then phone format, then detail length. The phone "12"
    // passes until its format is checked. A filled detail with an empty street still stops at the
    // street. A bad phone with an over-long detail reports the phone first.
    const Case cases[] = {
        {{}, "请输入您的姓名"},
        {{"王小明"}, "请输入您的电话"},
        {{"王小明", "12"}, "请选择城市"},
        {{"王小明", "12", "北京"}, "请选择您所在街道地址"},
        {{"王小明", "13812345678", "北京", "", "3层"}, "请选择您所在街道地址"},
        {{"王小明", "12", "北京", "天安门广场"}, "请输入您的详细楼层门牌"},
        {{"王小明", "12812345678", "北京", "天安门广场", sixtyOne}, "您输入的手机号码格式错误"},
        {{"王小明", "13812345678", "北京", "天安门广场", sixtyOne}, "门牌号过长"},
    };
    for (auto& c : cases) {
        fill(*page, c.form);
        EXPECT_EQ(save(*page), c.message);
        // A refused save leaves the form as it was typed.
        EXPECT_EQ(page->editView()->nameTextField->text(), c.form.name) << "fields kept";
    }
    EXPECT_EQ(stack->topViewController(), page);
}

TEST_F(AddressEditorTest, PhoneNumberFormat) {
    struct Case {
        const char* phone;
        bool valid;
    };
    // Valid numbers are eleven ASCII digits starting with 1 and an accepted second digit, e.g. 3
    // and 9 pass while 2 and 6 fail. A leading space, full-width digits, a letter, or a length of
    // 10 or 12 is refused.
    const Case cases[] = {
        {"13812345678", true},   {"19912345678", true},
        {"1|012345678", true},   {"12812345678", false},
        {"16612345678", false},  {"1381234567", false},
        {"138123456789", false}, {"23812345678", false},
        {" 13812345678", false}, {"１３８１２３４５６７８", false},
        {"1381234567a", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(AddressEditViewController::validateMobileNumber(c.phone), c.valid) << c.phone;
}

TEST_F(AddressEditorTest, DetailOfSixtyUnitsSavesAndSixtyOneDoesNot) {
    struct Case {
        std::string detail;
        const char* message;
    };
    // Each emoji is a surrogate pair, so thirty of them are sixty UTF-16 units. The limit counts
    // those units, so thirty emoji save and one more digit fails.
    std::string sixtyEmoji;
    for (int i = 0; i < 30; ++i) sixtyEmoji += "😀";
    const Case cases[] = {
        {std::string(60, '8'), ""},
        {std::string(61, '8'), "门牌号过长"},
        {sixtyEmoji, ""},
        {sixtyEmoji + "8", "门牌号过长"},
    };
    for (auto& c : cases) {
        auto page = openEditor();
        auto form = complete();
        form.detail = c.detail;
        fill(*page, form);
        EXPECT_EQ(save(*page), c.message) << kit::Utf16::length(c.detail);
    }
}

TEST_F(AddressEditorTest, NameAndPhoneAreCutWithoutSplittingACharacter) {
    auto page = openEditor();
    auto& view = *page->editView();
    // Inserting fifteen digits keeps only the first eleven, and a further digit is refused.
    view.phoneTextField->insertText("138123456789012");
    EXPECT_EQ(view.phoneTextField->text(), "13812345678");
    view.phoneTextField->insertText("9");
    EXPECT_EQ(view.phoneTextField->text(), "13812345678");

    std::string thirty(30, 'n');
    // Twenty-nine characters leave room for exactly one more, since 30 is the name cap.
    view.nameTextField->setText(thirty.substr(0, 29));
    EXPECT_TRUE(view.nameTextField->insertText("n"));
    EXPECT_FALSE(view.nameTextField->insertText("x"));
    EXPECT_EQ(view.nameTextField->text(), thirty);

    view.nameTextField->setText(thirty.substr(0, 29));
    // The emoji needs two UTF-16 units where only one is left, so it is dropped whole rather than
    // split into half a pair.
    view.nameTextField->insertText("😀");
    EXPECT_EQ(view.nameTextField->text(), thirty.substr(0, 29)) << "the cut falls before the emoji";
    EXPECT_TRUE(kit::Utf16::isValidUtf8(view.nameTextField->text()));

    view.detailAddressTexiField->insertText(std::string(80, 'd'));
    EXPECT_EQ(view.detailAddressTexiField->text().size(), 80u) << "the detail is checked on saving only";
}

TEST_F(AddressEditorTest, FieldsSentForAddAndEdit) {
    struct Case {
        const char* name;
        AddressEditType type;
        bool searchPick;
        const char* path;
        const char* lng;
        const char* lat;
    };
    // Coordinates come from a search pick when there is one. A new address without a pick sends
    // "0", and an edit without a pick resends the stored record's. Every case sends city id "133".
    const Case cases[] = {
        {"add with a pick", AddressEditType::New, true, "address/add", "116.403972", "39.909604"},
        {"add without a pick", AddressEditType::New, false, "address/add", "0", "0"},
        {"edit without a pick", AddressEditType::Edit, false, "address/edit", "116.417848", "39.920011"},
        {"edit with a pick", AddressEditType::Edit, true, "address/edit", "116.403972", "39.909604"},
    };
    for (auto& c : cases) {
        auto record = c.type == AddressEditType::Edit ? storedRecord() : nullptr;
        auto page = openEditor(c.type, record);
        if (c.type == AddressEditType::New) {
            // The city is chosen through the panel first, so the choice sets the city id before
            // fill writes the fields.
            chooseCity(*page, "北京");
            fill(*page, complete());
        }
        // The record is made up: the server's answer is too.
        if (c.type == AddressEditType::Edit) answer("address/edit", address(41, "天安门广场", "东长安街1号"));
        if (c.searchPick)
            page->geoSearchAddressDidSelect(place("天安门广场", "北京市", 39.909604, 116.403972));
        // The detail is written after the pick, so whatever the pick does to it, every case sends
        // the same address.
        page->editView()->detailAddressTexiField->setText("东长安街1号");
        app.server().server().clearRequests();
        EXPECT_TRUE(qbtest::tap(*page->editView()->saveButton));
        settle();
        auto sent = app.server().requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].field("lng"), c.lng) << c.name;
        EXPECT_EQ(sent[0].field("lat"), c.lat) << c.name;
        EXPECT_EQ(sent[0].field("district"),
                  c.searchPick ? "天安门广场" : page->editView()->addressTextField->text());
        EXPECT_EQ(sent[0].field("address"), "东长安街1号");
        EXPECT_EQ(sent[0].field("city_id"), "133") << c.name;
        if (c.type == AddressEditType::Edit) {
            EXPECT_EQ(sent[0].field("address_id"), "41");
        }
        EXPECT_EQ(stack->viewControllers().size(), 1u) << c.name << ": saved and gone";
    }
}

TEST_F(AddressEditorTest, ASaveAnnouncesItselfAndARefusalKeepsThePage) {
    int posts = 0;
    // The token serves only as the observer's owner; the lambda counts the posts.
    auto token = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<AddressSaved>(token,
                                                                       [&](const AddressSaved&) { ++posts; });
    auto page = openEditor(AddressEditType::Edit, storedRecord());
    EXPECT_EQ(page->title(), "编辑收货地址");
    // The first save gets an error answer, so nothing is posted and the page stays.
    app.server().script("address/edit", demo::ScriptedAnswer::withError(10002, "城市不存在"));
    EXPECT_TRUE(qbtest::tap(*page->editView()->saveButton));
    settle();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(stack->topViewController(), page);
    // The second save is answered with a record, so it posts once and pops.
    answer("address/edit", address(41, "王府井百货大楼", "3层"));
    EXPECT_TRUE(qbtest::tap(*page->editView()->saveButton));
    settle();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(AddressEditorTest, AnotherCityClearsStreetAndDetailTheSameCityKeepsThem) {
    auto page = openEditor(AddressEditType::Edit, storedRecord());
    // Choosing the record's own city closes the panel and keeps the street and detail.
    chooseCity(*page, "北京");
    settle();
    EXPECT_FALSE(page->isCityPanelShown());
    EXPECT_EQ(page->editView()->addressTextField->text(), "王府井百货大楼");
    EXPECT_EQ(page->editView()->detailAddressTexiField->text(), "3层");
    // A different city sets its own id and clears both the street and the detail.
    chooseCity(*page, "上海");
    EXPECT_EQ(page->editView()->cityTextField->text(), "上海");
    EXPECT_EQ(page->selectedCityID(), "205");
    EXPECT_EQ(page->editView()->addressTextField->text(), "");
    EXPECT_EQ(page->editView()->detailAddressTexiField->text(), "");
    EXPECT_EQ(app.server().requestsTo("public/change_code").size(), 1u) << "the list is kept";
}

TEST_F(AddressEditorTest, AMapPickInAnotherCitySwitchesToTheLocatedCity) {
    auto page = openEditor();
    fill(*page, complete());
    chooseCity(*page, "上海");
    settle();
    // The locate button gets a fix, exchanges the city code with the server, then opens the map;
    // two settles let these steps run in turn.
    EXPECT_TRUE(qbtest::tap(*page->editView()->locationButton));
    settle();
    settle();
    auto picker = std::dynamic_pointer_cast<AddressBMapViewController>(stack->topViewController());
    ASSERT_TRUE(picker) << "located, city code exchanged, picker open";
    auto codes = app.server().requestsTo("public/change_code");
    // The second change_code request is the one the locate sent, carrying code "1101".
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[1].field("city_code"), "1101");
    // The map opens centred on the location manager's default position.
    EXPECT_NEAR(picker->mapCenterCoordinate().latitude, kit::LocationManager::kDefaultPosition.latitude,
                1e-6);

    // The point lies in another city, yet the city field switches to the located city and its id,
    // and the detail is cleared.
    page->addressDidSelected(place("人民广场", "上海市", 31.235929, 121.481165));
    EXPECT_EQ(page->editView()->cityTextField->text(), "北京") << "the located city, not the point's";
    EXPECT_EQ(page->selectedCityID(), "133");
    EXPECT_EQ(page->editView()->addressTextField->text(), "人民广场");
    EXPECT_EQ(page->editView()->detailAddressTexiField->text(), "");

    stack->popViewController(false);
    // A second locate tap opens the picker after one advance without a new change_code request, so
    // the located city is kept for the page's life.
    EXPECT_TRUE(qbtest::tap(*page->editView()->locationButton));
    app.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AddressBMapViewController>(stack->topViewController()));
    EXPECT_EQ(app.server().requestsTo("public/change_code").size(), 2u) << "located once per page";
}

TEST_F(AddressEditorTest, StreetRowNeedsACityThenOpensThePlaceSearchInIt) {
    auto page = openEditor();
    EXPECT_TRUE(qbtest::tap(*page->editView()->addressButton));
    // Without a city, the street button only shows a message and pushes nothing.
    EXPECT_EQ(hudTexts(), std::vector<std::string>{"请选择城市"});
    app.advance(1);
    EXPECT_EQ(stack->topViewController(), page);
    // The city text alone is enough to open the search.
    page->editView()->cityTextField->setText("北京");
    EXPECT_TRUE(qbtest::tap(*page->editView()->addressButton));
    app.advance(1);
    auto search = std::dynamic_pointer_cast<AddressSearchViewController>(stack->topViewController());
    ASSERT_TRUE(search);
    // The search is scoped to the city text and titled with it.
    EXPECT_EQ(search->city(), "北京");
    EXPECT_EQ(search->title(), "北京");
}

// A street picked on the place search or on the map leaves the keyboard in the detail field, and
// the place search has it as it opens: the customer types on without a tap.
TEST_F(AddressEditorTest, AfterAStreetPickTheDetailFieldHasTheKeyboard) {
    struct Case {
        const char* how;
        std::function<void(AddressEditViewController&)> pick;
    };
    // Each case picks from a fresh editor set to the same city, and must return to the editor with
    // a street filled.
    const std::vector<Case> cases = {
        {"place search",
         [&](AddressEditViewController& page) {
             EXPECT_TRUE(qbtest::tap(*page.editView()->addressButton));
             settle();
             ASSERT_TRUE(std::dynamic_pointer_cast<AddressSearchViewController>(stack->topViewController()));
             // Typing without a tap works only if the search bar is first responder as the page
             // opens.
             ASSERT_TRUE(qbtest::type("王府井")) << "the search bar has the keyboard";
             ASSERT_TRUE(qbtest::pressReturn());
             settle();
             EXPECT_TRUE(qbtest::tap("王府井百货大楼"));
         }},
        {"map",
         [&](AddressEditViewController& page) {
             EXPECT_TRUE(qbtest::tap(*page.editView()->locationButton));
             settle();
             settle();
             auto picker = std::dynamic_pointer_cast<AddressBMapViewController>(stack->topViewController());
             ASSERT_TRUE(picker);
             auto rows = picker->tableView()->visibleCells();
             ASSERT_FALSE(rows.empty()) << "places around the pin";
             EXPECT_TRUE(qbtest::tap(*rows.front()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto page = openEditor();
        chooseCity(*page, "北京");
        settle();
        c.pick(*page);
        settle();
        ASSERT_EQ(stack->topViewController(), page) << "the pick closed its page";
        EXPECT_NE(page->editView()->addressTextField->text(), "");
        // Typed without a tap, so it reaches the detail field only if that field holds the
        // keyboard.
        EXPECT_TRUE(qbtest::type("3层"));
        EXPECT_EQ(page->editView()->detailAddressTexiField->text(), "3层");
        // Clears the stack so the next case's editor opens over the root.
        stack->popToRootViewController(false);
    }
}

TEST_F(AddressEditorTest, BackClosesAnOpenCityPanelFirst) {
    auto page = openEditor();
    chooseCity(*page, "北京");
    EXPECT_TRUE(qbtest::tap(*page->editView()->cityButton));
    settle();
    ASSERT_TRUE(page->isCityPanelShown());
    // While shown, the panel's table sits at y 64; when hidden, it rests at the view's bottom
    // edge.
    EXPECT_EQ(page->tableView()->frame().origin.y, 64);
    // The first back only hides the panel, and the second pops the editor.
    page->back();
    app.advance(1);
    EXPECT_FALSE(page->isCityPanelShown());
    EXPECT_EQ(page->tableView()->frame().origin.y, page->view()->bounds().size.height);
    EXPECT_EQ(stack->topViewController(), page);
    page->back();
    app.advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(AddressEditorTest, TheFormShrinksAboveTheKeyboardAndGrowsBackWhenItGoes) {
    auto page = openEditor();
    // The full form height is the view height less 64 for the bar.
    double full = page->view()->bounds().size.height - 64;
    EXPECT_EQ(page->scrollView()->frame().size.height, full);
    page->editView()->nameTextField->becomeFirstResponder();
    app.advance(1);
    // With the keyboard up, the scroll view loses exactly the window's keyboard height.
    EXPECT_EQ(page->scrollView()->frame().size.height, full - kit::Window::kKeyboardHeight);
    page->editView()->nameTextField->returnKey();
    app.advance(1);
    EXPECT_FALSE(page->editView()->nameTextField->isFirstResponder()) << "return hides the keyboard";
    EXPECT_EQ(page->scrollView()->frame().size.height, full);
}

TEST_F(AddressEditorTest, AfterAFailedFixTheLocateButtonLooksAgain) {
    auto page = openEditor();
    // Denied authorization gives no fix, so no map opens and no change_code request is sent.
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Denied);
    EXPECT_TRUE(qbtest::tap(*page->editView()->locationButton));
    settle();
    EXPECT_EQ(stack->topViewController(), page) << "no position, no map";
    EXPECT_TRUE(app.server().requestsTo("public/change_code").empty());

    // Once authorized, the same button locates anew instead of keeping the earlier failure.
    kit::LocationManager::shared().setAuthorizationStatus(kit::AuthorizationStatus::Authorized);
    EXPECT_TRUE(qbtest::tap(*page->editView()->locationButton));
    settle();
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<AddressBMapViewController>(stack->topViewController()));
}

}  // namespace

}  // namespace qb
