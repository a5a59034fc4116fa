/*
 * Runs the new and edit address page. createView builds a scroll view holding the form, plus a
 * city table parked below the screen, then wires the buttons and fields and fills the form when
 * editing. The city list is fetched once and slid up as a panel. Streets come back from the search
 * page or the map picker through delegate calls, and a map pick can also replace the city. The map
 * needs a found position and a city code look-up first. Saving runs firstFailedCheck, sends the
 * add or edit call built from the form, posts AddressSaved and pops the page.
 */
#include "client/location/AddressEditViewController.h"

#include <regex>
#include <utility>

#include "client/core/Tools.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/location/AddressBMapViewController.h"
#include "client/location/AddressLook.h"
#include "client/location/AddressSearchViewController.h"
#include "client/location/AddressViewController.h"
#include "client/location/LocationCalls.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/Utf16.h"
#include "kit/ui/TextInput.h"
#include "kit/ui/Window.h"

namespace qb {

namespace {

// One duration shared by the city panel slide and the scroll view's regrowth after the keyboard
// hides.
constexpr double kPanelSlide = 0.2;
const char* const kCityCellIdentifier = "cityCell";

// Only an empty string counts, so a field holding spaces passes the checks.
bool isEmpty(const kit::TextField& field) {
    return field.text().empty();
}

}  // namespace

// Only stores the type and the record; createView reads both later when it builds and fills the
// form.
std::shared_ptr<AddressEditViewController> AddressEditViewController::initWithEditType(
    AddressEditType editType, std::shared_ptr<AddressModel> addressMdel) {
    auto page = std::make_shared<AddressEditViewController>();
    page->editType_ = editType;
    page->addressModel_ = std::move(addressMdel);
    return page;
}

void AddressEditViewController::createView() {
    setAutomaticallyAdjustsScrollViewInsets(false);
    // The page hands itself out only as a weak pointer, so the table, fields, buttons and
    // observers never keep it alive.
    auto weak = weakAs<AddressEditViewController>();
    scrollView_ = std::make_shared<kit::ScrollView>();
    scrollView_->setBackgroundColor(AddressLook::pageGrey());
    editView_ = std::make_shared<AddressEditView>();
    view()->addSubview(scrollView_);
    scrollView_->addSubview(editView_);

    tableView_ = std::make_shared<kit::TableView>(kit::Rect{}, kit::TableViewStyle::Plain);
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    // The panel starts inert; isCityPanelShown reads this flag as the panel's shown state.
    tableView_->setUserInteractionEnabled(false);
    view()->addSubview(tableView_);

    auto& form = *editView_;
    for (auto& field : {form.cityTextField, form.addressTextField, form.detailAddressTexiField,
                        form.nameTextField, form.phoneTextField})
        field->setDelegate(weak);
    // Wraps a member step in a control handler that does nothing once the page is gone.
    auto action = [weak](void (AddressEditViewController::*step)()) {
        return [weak, step](kit::Control&) {
            if (auto page = weak.lock()) ((*page).*step)();
        };
    };
    form.cityButton->addTarget(kit::ControlEvent::TouchUpInside,
                               action(&AddressEditViewController::chooseCityButtonClick));
    form.addressButton->addTarget(kit::ControlEvent::TouchUpInside,
                                  action(&AddressEditViewController::chooseAddressButtonClick));
    form.locationButton->addTarget(kit::ControlEvent::TouchUpInside,
                                   action(&AddressEditViewController::locationButtonDidClick));
    form.saveButton->addTarget(kit::ControlEvent::TouchUpInside,
                               action(&AddressEditViewController::saveAddressButtonDidClick));
    observeKeyboard();

    // In New mode the form starts empty and selectedCityID_ stays empty until a city is picked.
    if (editType_ == AddressEditType::Edit) {
        setTitle(kEditTitle);
        fillFromRecord();
    } else {
        setTitle(kNewTitle);
    }
}

void AddressEditViewController::fillFromRecord() {
    // Editing without a record leaves the form empty, just like a new address.
    if (!addressModel_) return;
    auto& form = *editView_;
    form.nameTextField->setText(addressModel_->username);
    form.phoneTextField->setText(addressModel_->phone);
    form.cityTextField->setText(addressModel_->cityname);
    form.addressTextField->setText(addressModel_->district);
    form.detailAddressTexiField->setText(addressModel_->address);
    // Keeping the record's city id means picking that same city again in the panel clears nothing.
    selectedCityID_ = addressModel_->cityid;
}

void AddressEditViewController::observeKeyboard() {
    auto weak = weakAs<AddressEditViewController>();
    auto& center = kit::NotificationCenter::defaultCenter();
    // The observers are tied to the page's weak pointer and also check the page is still alive
    // before acting.
    center.addObserver<kit::Window::KeyboardDidShow>(std::weak_ptr<const void>(weak),
                                                     [weak](const kit::Window::KeyboardDidShow& shown) {
                                                         if (auto page = weak.lock())
                                                             page->keyboardDisplayNotification(shown);
                                                     });
    center.addObserver<kit::Window::KeyboardWillHide>(std::weak_ptr<const void>(weak),
                                                      [weak](const kit::Window::KeyboardWillHide&) {
                                                          if (auto page = weak.lock())
                                                              page->keyboardHiddenNotification();
                                                      });
}

void AddressEditViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto size = view()->bounds().size;
    // The scroll view fills everything below kBarBottom, while the city table waits exactly one
    // view height down, out of sight, until displayTableView slides it up to kBarBottom.
    scrollView_->setFrame({0, AddressLook::kBarBottom, size.width, size.height - AddressLook::kBarBottom});
    scrollView_->setContentSize({size.width, size.height - AddressLook::kBarBottom});
    editView_->setFrame(scrollView_->bounds());
    tableView_->setFrame({0, size.height, size.width, size.height});
}

void AddressEditViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // exchange reads and clears the flag at once, so the detail field takes the keyboard only on
    // the first appearance after a pick.
    if (std::exchange(detailWantsKeyboard_, false)) editView_->detailAddressTexiField->becomeFirstResponder();
}

void AddressEditViewController::keyboardDisplayNotification(const kit::Window::KeyboardChange& keyboard) {
    // Shortens the scroll view by the keyboard's height, so fields that would sit behind the
    // keyboard can still be scrolled into view.
    setHeight(*scrollView_, view()->bounds().size.height - AddressLook::kBarBottom - keyboard.frame.height());
}

void AddressEditViewController::keyboardHiddenNotification() {
    auto scroll = scrollView_;
    double height = view()->bounds().size.height - AddressLook::kBarBottom;
    // Grows back to the full height below the bar, animated over kPanelSlide.
    kit::View::animate(kPanelSlide, [scroll, height] { setHeight(*scroll, height); });
}

// City panel.

void AddressEditViewController::chooseCityButtonClick() {
    Tools::hiddenKeyboard();
    // The list is fetched only while none is held; after a failed fetch the next tap tries again,
    // and later taps just slide the panel up.
    if (cityListManager_) return displayTableView();
    getCityList();
}

void AddressEditViewController::getCityList() {
    auto weak = weakAs<AddressEditViewController>();
    NetWork::call(calls::kChangeCode, {.city_code = kCityListCode},
                  [weak](const CallResult<CityCodeAnswer>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      // A failed call, an answer without a record or a page already gone leaves
                      // the panel down and the list unset.
                      if (!page || !answer || !answer->record) return;
                      page->cityListManager_ = answer->record;
                      page->tableView_->reloadData();
                      page->displayTableView();
                  });
}

void AddressEditViewController::moveCityPanel(double top, bool takesTouches) {
    auto panel = tableView_;
    // Only the panel's y is animated, while touch handling flips at once, so isCityPanelShown is
    // already right during the slide.
    kit::View::animate(kPanelSlide, [panel, top] { setY(*panel, top); });
    panel->setUserInteractionEnabled(takesTouches);
}

void AddressEditViewController::displayTableView() {
    moveCityPanel(AddressLook::kBarBottom, true);
}

void AddressEditViewController::hiddenTableView() {
    moveCityPanel(view()->bounds().size.height, false);
}

bool AddressEditViewController::isCityPanelShown() const {
    return tableView_->isUserInteractionEnabled();
}

int AddressEditViewController::numberOfSections(kit::TableView&) {
    // No sections until the list arrives, so the table shows nothing before the fetch.
    return cityListManager_ ? int(cityListManager_->citylist.size()) : 0;
}

int AddressEditViewController::numberOfRows(kit::TableView&, int section) {
    return int(cityListManager_->citylist.at(std::size_t(section)).size());
}

std::shared_ptr<kit::TableViewCell> AddressEditViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    auto cell = table.dequeueReusableCell(kCityCellIdentifier);
    if (!cell)
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kCityCellIdentifier);
    cell->textLabel()->setText(cityListManager_->citylist.at(std::size_t(indexPath.section))
                                   .at(std::size_t(indexPath.row))
                                   ->city_name);
    return cell;
}

std::optional<std::string> AddressEditViewController::titleForHeader(kit::TableView&, int section) {
    // The header of a group is the letter of its first city.
    return cityListManager_->citylist.at(std::size_t(section)).front()->city_alpha;
}

std::vector<std::string> AddressEditViewController::sectionIndexTitles(kit::TableView&) {
    std::vector<std::string> titles;
    if (cityListManager_)
        for (auto& group : cityListManager_->citylist) titles.push_back(group.front()->city_alpha);
    return titles;
}

void AddressEditViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    selectedCityModel_ =
        cityListManager_->citylist.at(std::size_t(indexPath.section)).at(std::size_t(indexPath.row));
    // Picking another city clears street and detail, which belonged to the old city; picking the
    // same city keeps them.
    if (selectedCityID_ != selectedCityModel_->city_id) {
        selectedCityID_ = selectedCityModel_->city_id;
        editView_->cityTextField->setText(selectedCityModel_->city_name);
        editView_->addressTextField->setText({});
        editView_->detailAddressTexiField->setText({});
    }
    hiddenTableView();
}

// Street: the place search in the chosen city, or the map around the customer's position.

void AddressEditViewController::chooseAddressButtonClick() {
    Tools::hiddenKeyboard();
    // The search runs within the city typed into the city field, so with no city the user gets a
    // message instead of the page.
    if (isEmpty(*editView_->cityTextField)) return Tools::showHUD("请选择城市");
    pushSearchAddressViewController();
}

void AddressEditViewController::pushSearchAddressViewController() {
    auto search = std::make_shared<AddressSearchViewController>();
    search->setDelegate(weakAs<AddressEditViewController>());
    search->setCity(editView_->cityTextField->text());
    pushViewController(search, true);
}

void AddressEditViewController::streetPicked(const std::shared_ptr<GeoSearchModel>& model) {
    geoSearchModel_ = model;
    // The picked place's name becomes the street, and the detail is cleared for the new place.
    editView_->addressTextField->setText(model->name);
    editView_->detailAddressTexiField->setText({});
}

void AddressEditViewController::geoSearchAddressDidSelect(const std::shared_ptr<GeoSearchModel>& model) {
    streetPicked(model);
    giveDetailTheKeyboard();
}

// The pick is told while the picking page still covers this one, which has left the window: a
// field can take the keyboard only on screen.
void AddressEditViewController::giveDetailTheKeyboard() {
    if (!editView_->detailAddressTexiField->becomeFirstResponder()) detailWantsKeyboard_ = true;
}

void AddressEditViewController::locationButtonDidClick() {
    // A finder that never found a position looks again rather than opening the map nowhere.
    if (!geoInfo_ || !geoInfo_->location()) return getUserGeographyInfo();
    // Reached only with a position already held; otherwise the finder runs first.
    pushMapViewController();
}

void AddressEditViewController::getUserGeographyInfo() {
    // Each call starts a fresh finder, replacing any earlier one and its delegate link.
    geoInfo_ = std::make_shared<QBLocationGeoInfo>();
    geoInfo_->setDelegate(weakAs<AddressEditViewController>());
    geoInfo_->startGetLocationInfo();
}

void AddressEditViewController::didUpdateLocationInfo(QBLocationGeoInfo&) {
    // Once a position arrives, its city code is looked up before the map opens.
    exchangeBaiduCityCodeToQuimbrelCityID();
}

void AddressEditViewController::exchangeBaiduCityCodeToQuimbrelCityID() {
    auto weak = weakAs<AddressEditViewController>();
    NetWork::call(calls::kChangeCode, {.city_code = geoInfo_->cityCode()},
                  [weak](const CallResult<CityCodeAnswer>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      if (!page || !answer) return;
                      // The map opens even when the answer has no record; cityIDManager_ then
                      // keeps its earlier value, or stays null, and a pick changes no city.
                      if (answer->record) page->cityIDManager_ = answer->record;
                      page->pushMapViewController();
                  });
}

void AddressEditViewController::pushMapViewController() {
    // Opens the picker centred on the finder's coordinate, with this page told of the pick.
    auto map = AddressBMapViewController::initWithCoordinate(geoInfo_->location()->coordinate);
    map->setDelegate(weakAs<AddressEditViewController>());
    pushViewController(map, true);
}

void AddressEditViewController::addressDidSelected(const std::shared_ptr<GeoSearchModel>& model) {
    streetPicked(model);
    // A map pick inside a city other than the chosen one switches the city name and id as well,
    // keeping the street just set.
    if (cityIDManager_ && cityIDManager_->city_id != selectedCityID_) {
        selectedCityID_ = cityIDManager_->city_id;
        editView_->cityTextField->setText(cityIDManager_->city_name);
    }
    giveDetailTheKeyboard();
}

// Saving.

void AddressEditViewController::saveAddressButtonDidClick() {
    Tools::hiddenKeyboard();
    checkAddressDataFormat();
}

bool AddressEditViewController::validateMobileNumber(const std::string& mobile) {
    // Eleven characters: a 1, then one of 3, 4, 5, 7, 8 or 9 (the class also holds |), then nine
    // digits. So 13812345678 matches and 12812345678 does not.
    static const std::regex pattern(R"(^1[3|4|5|7|8|9][0-9]\d{8}$)");
    return std::regex_match(mobile, pattern);
}

std::optional<std::string> AddressEditViewController::firstFailedCheck() const {
    auto& form = *editView_;
    // Emptiness is checked in form order before the phone format and detail length, so only the
    // first problem is shown.
    if (isEmpty(*form.nameTextField)) return "请输入您的姓名";
    if (isEmpty(*form.phoneTextField)) return "请输入您的电话";
    if (isEmpty(*form.cityTextField)) return "请选择城市";
    if (isEmpty(*form.addressTextField)) return "请选择您所在街道地址";
    if (isEmpty(*form.detailAddressTexiField)) return "请输入您的详细楼层门牌";
    if (!validateMobileNumber(form.phoneTextField->text())) return "您输入的手机号码格式错误";
    // Length counts UTF-16 units, so a character outside the basic plane counts twice against the
    // limit of 60.
    if (kit::Utf16::length(form.detailAddressTexiField->text()) > kMaxDetailLength) return "门牌号过长";
    return std::nullopt;
}

void AddressEditViewController::checkAddressDataFormat() {
    if (auto message = firstFailedCheck()) return Tools::showHUD(*message);
    if (editType_ == AddressEditType::Edit)
        updateCurrentAddress();
    else
        saveUserAddress();
}

AddressForm AddressEditViewController::addressForm() const {
    auto& form = *editView_;
    // The city is sent as selectedCityID_, not as the city field's text.
    return {.name = form.nameTextField->text(),
            .mobile = form.phoneTextField->text(),
            .city_id = selectedCityID_,
            .district = form.addressTextField->text(),
            .address = form.detailAddressTexiField->text()};
}

void AddressEditViewController::saveUserAddress() {
    auto address = addressForm();
    // Only a street pick made on this page gives a new address a coordinate.
    if (geoSearchModel_) {
        address.lng = geoSearchModel_->pt.longitude;
        address.lat = geoSearchModel_->pt.latitude;
    }
    send(calls::kAddressAdd, address);
}

void AddressEditViewController::updateCurrentAddress() {
    auto address = addressForm();
    // An edit without a record sends an empty id.
    address.address_id = addressModel_ ? addressModel_->addressid : "";
    // No coordinate anywhere: the number 0, as a new address without a pick sends.
    if (geoSearchModel_) {
        address.lng = geoSearchModel_->pt.longitude;
        address.lat = geoSearchModel_->pt.latitude;
    } else if (addressModel_ && addressModel_->lat && addressModel_->lng) {
        // The stored coordinate is used only when both lat and lng are present and no new street
        // was picked.
        address.lng = *addressModel_->lng;
        address.lat = *addressModel_->lat;
    }
    send(calls::kAddressEdit, address);
}

void AddressEditViewController::send(const Call<AddressForm, ObjectAnswer<NoPayload>>& call,
                                     const AddressForm& address) {
    auto weak = weakAs<AddressEditViewController>();
    NetWork::call(call, address, [weak](const CallResult<ObjectAnswer<NoPayload>>& result) {
        auto page = weak.lock();
        auto answer = result.answer();
        // Only an answer with a record counts as saved; AddressSaved is then posted before the
        // page pops with the tab bar hidden.
        if (!page || !answer || !answer->record) return;
        kit::NotificationCenter::defaultCenter().post(AddressSaved{});
        page->popViewControllerIsShowTabBar(false);
    });
}

// Typing.

std::optional<bool> AddressEditViewController::textFieldShouldChangeCharactersInRange(
    kit::TextField& field, kit::TextRange range, const std::string& replacement) {
    // Only phone (11) and name (30) are limited; every other field returns nullopt and keeps its
    // default handling.
    std::size_t limit = &field == editView_->phoneTextField.get()  ? kMaxPhoneLength
                        : &field == editView_->nameTextField.get() ? kMaxNameLength
                                                                   : 0;
    if (limit == 0) return std::nullopt;
    // Builds the text as it would be after the edit, so the limit is checked against the result
    // rather than the insertion alone.
    auto changed = kit::replacingRange(field.text(), range, replacement);
    // For example, a 28-unit name plus 5 pasted units gives 33 > 30, so the field is set to the
    // first 30 units and the edit itself is refused.
    if (kit::Utf16::length(changed) <= limit) return std::nullopt;
    // The cut never splits a character made of two units: it then falls one unit earlier.
    field.setText(kit::Utf16::prefix(changed, limit));
    return false;
}

std::optional<bool> AddressEditViewController::textFieldShouldReturn(kit::TextField&) {
    // Return on any field only hides the keyboard; no field moves focus to the next.
    Tools::hiddenKeyboard();
    return true;
}

void AddressEditViewController::back() {
    // Back closes an open city panel first; only a second back leaves the page.
    if (isCityPanelShown()) return hiddenTableView();
    popViewControllerIsShowTabBar(false);
}

}  // namespace qb
