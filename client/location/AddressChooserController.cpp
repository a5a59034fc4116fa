/*
 * Turns the inherited address book page into a chooser. It sets the chooser title after the base
 * builds the view, loads only for a logged-in user and hides the tab bar each time the page
 * appears. On back it shows the tab bar again. It returns the empty-list cover hidden and builds
 * its rows and row heights from the book's own.
 */
#include "client/location/AddressChooserController.h"

#include "client/core/TabShell.h"
#include "client/data/User.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// Taken off each book row's height in chooserHeight, because chooser rows carry no edit bar.
constexpr double kHiddenBarHeight = 40;

}  // namespace

void AddressChooserController::createView() {
    AddressViewController::createView();
    setTitle(kTitle);
}

void AddressChooserController::requestData() {
    // A logged-out user starts no load, so the list keeps whatever the base already holds.
    if (User::shareInstance().isLogin()) AddressViewController::requestData();
}

void AddressChooserController::viewWillAppear(bool animated) {
    AddressViewController::viewWillAppear(animated);
    // Hidden without animation each time the page appears, after the base has run.
    hideTabBarAnimated(*this, false);
}

void AddressChooserController::back() {
    // Hides a progress HUD that is still showing before the page pops with the tab bar shown
    // again.
    if (showHud) showHud->hide();
    popViewControllerIsShowTabBar(true);
}

std::shared_ptr<kit::View> AddressChooserController::makeEmptyView() {
    auto screen = kit::Screen::main().bounds().size;
    // The cover spans the screen width from kCoverTop down, but its height is the full screen
    // height, so it reaches kCoverTop past the bottom.
    auto cover = makeCover({0, kCoverTop, screen.width, screen.height});
    cover->setHidden(true);
    return cover;
}

std::shared_ptr<kit::TableViewCell> AddressChooserController::chooserCell(kit::TableView& table,
                                                                          kit::IndexPath indexPath,
                                                                          std::size_t record,
                                                                          EditBlock edit) {
    return addressCell(table, indexPath, record, RowLook::Chooser, edit);
}

double AddressChooserController::chooserHeight(std::size_t record) {
    // Asks the book for row `record` of section 0 and takes 40 off, so a 120-point book row
    // becomes an 80-point chooser row.
    return addManager().cellHeightWithIndexPath({0, int(record)}) - kHiddenBarHeight;
}

}  // namespace qb
