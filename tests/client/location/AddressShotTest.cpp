/*
 * Opens each address page in the fixture's window with a customer logged in, draws it through shot
 * and saves it under the given file name. Two of the shots are also checked by reading single
 * pixels against expected colours. Each test first calls open, which pushes the page and waits for
 * its first requests. Touches and taps then change the page, settle lets it react, and only after
 * that is the next shot taken.
 */
#include "client/location/AddressBMapViewController.h"
#include "client/location/AddressEditViewController.h"
#include "client/location/HomeSetAddressController.h"
#include "tests/client/ScreenShot.h"
#include "tests/client/location/AddressPageFixture.h"

namespace qb {

namespace {

// The address pages drawn as the host draws them (see screenShot).
class AddressShotTest : public AddressPageFixture {
protected:
    AddressShotTest() { logIn(); }

    // Advances two more ticks past what open or settle already ran, then draws the window at its
    // full bounds.
    std::unique_ptr<kit::CairoCanvas> shot(const std::string& name) {
        app.advance(2);
        return screenShot(window->bounds().size, name);
    }
};

TEST_F(AddressShotTest, BookWithRowsAndEmpty) {
    open(std::make_shared<AddressViewController>());
    auto rows = shot("address-book.png");
    EXPECT_EQ(rows->pixel(10, 2 * 70), 0xEDEDEDFFu) << "the gap above the first card";
    // Pops without animation so the second book is pushed onto the same root page.
    stack->popViewController(false);

    // Scripts a null answer for the list request so the second book shows its empty state instead
    // of rows.
    answer("address/get_list", nullptr);
    open(std::make_shared<AddressViewController>());
    auto empty = shot("address-book-empty.png");
    EXPECT_EQ(empty->pixel(10, 2 * 300), 0xFFFFFFFFu) << "the white cover";
}

TEST_F(AddressShotTest, HomeChooser) {
    open(std::make_shared<HomeSetAddressController>());
    shot("address-home-chooser.png");
}

TEST_F(AddressShotTest, MapPickerAfterADrag) {
    auto page = open(AddressBMapViewController::initWithCoordinate({39.909604, 116.403972}));
    auto& map = *page->bMapView();
    kit::Point middle = map.kit::View::convertPoint({map.bounds().midX(), map.bounds().midY()}, nullptr);
    // The touch starts at the map's centre, converted to window coordinates, and ends 120 points
    // left and 80 down.
    window->sendTouch(kit::TouchPhase::Began, middle);
    window->sendTouch(kit::TouchPhase::Moved, {middle.x - 60, middle.y + 40});
    window->sendTouch(kit::TouchPhase::Ended, {middle.x - 120, middle.y + 80});
    settle();
    shot("address-map-picker.png");
}

TEST_F(AddressShotTest, EditorWithItsCityPanel) {
    auto page = open(AddressEditViewController::initWithEditType(AddressEditType::New, nullptr));
    page->editView()->nameTextField->setText("王小明");
    page->editView()->phoneTextField->setText("13812345678");
    shot("address-editor.png");
    // The tap must land on the city button; settle then lets the city panel appear before the
    // second shot.
    EXPECT_TRUE(qbtest::tap(*page->editView()->cityButton));
    settle();
    shot("address-editor-city-panel.png");
}

}  // namespace

}  // namespace qb
