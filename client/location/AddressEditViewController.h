#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/core/BaseViewController.h"
#include "client/data/AddressModel.h"
#include "client/data/AnswerShapes.h"
#include "client/data/ServerCalls.h"
#include "client/location/AddressBMapViewControllerDelegate.h"
#include "client/location/AddressCityListModel.h"
#include "client/location/AddressEditView.h"
#include "client/location/AddressSearchViewControllerDelegate.h"
#include "client/location/GeoSearchModel.h"
#include "client/location/QBLocationGeoInfo.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"

namespace qb {

enum class AddressEditType { New = 0, Edit = 1 };

// "新建收货地址" / "编辑收货地址": the city from the chain's city list (a panel from below), the
// street from the place search or the map picker, name, phone and detail typed. Checks the form,
// saves it (api::kAddressAdd or api::kAddressEdit), announces the save and leaves.
class AddressEditViewController : public BaseViewController,
                                  public kit::TextFieldDelegate,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate,
                                  public AddressBMapViewControllerDelegate,
                                  public AddressSearchViewControllerDelegate,
                                  public QBLocationGeoInfoDelegate {
public:
    static constexpr const char* kNewTitle = "新建收货地址";
    static constexpr const char* kEditTitle = "编辑收货地址";
    static constexpr std::size_t kMaxNameLength = 30;
    static constexpr std::size_t kMaxPhoneLength = 11;
    static constexpr std::size_t kMaxDetailLength = 60;
    // The code the chain's server answers the whole city list for.
    static constexpr const char* kCityListCode = "131";

    static std::shared_ptr<AddressEditViewController> initWithEditType(
        AddressEditType editType, std::shared_ptr<AddressModel> addressMdel);

    void createView() override;
    void back() override;

    void chooseCityButtonClick();
    void chooseAddressButtonClick();
    void locationButtonDidClick();
    void saveAddressButtonDidClick();
    // The checks in order; the first that fails shows its message and nothing is sent.
    void checkAddressDataFormat();
    static bool validateMobileNumber(const std::string& mobile);

    void getCityList();
    void displayTableView();
    void hiddenTableView();
    bool isCityPanelShown() const;

    // Place pickers and the position finder.
    bool answersAddressDidSelected() const override { return true; }
    void addressDidSelected(const std::shared_ptr<GeoSearchModel>& model) override;
    bool answersGeoSearchAddressDidSelect() const override { return true; }
    void geoSearchAddressDidSelect(const std::shared_ptr<GeoSearchModel>& model) override;
    void didUpdateLocationInfo(QBLocationGeoInfo& info) override;
    void didFailToLocationGeoInfoWithError(QBLocationGeoInfo&, const kit::ServiceError&) override {}

    // Text fields: phone and name are cut to their length; return hides the keyboard.
    std::optional<bool> textFieldShouldChangeCharactersInRange(kit::TextField& field, kit::TextRange range,
                                                               const std::string& replacement) override;
    std::optional<bool> textFieldShouldReturn(kit::TextField&) override;

    // City panel.
    int numberOfSections(kit::TableView&) override;
    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeader(kit::TableView&, int section) override;
    std::vector<std::string> sectionIndexTitles(kit::TableView&) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

    AddressEditType editType() const { return editType_; }
    const std::shared_ptr<AddressEditView>& editView() const { return editView_; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::string& selectedCityID() const { return selectedCityID_; }
    const std::shared_ptr<GeoSearchModel>& geoSearchModel() const { return geoSearchModel_; }
    const std::shared_ptr<QBLocationGeoInfo>& geoInfo() const { return geoInfo_; }
    const std::shared_ptr<AddressCityListModel>& cityIDManager() const { return cityIDManager_; }

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void observeKeyboard();
    void keyboardDisplayNotification(const kit::Window::KeyboardChange& keyboard);
    void keyboardHiddenNotification();
    // A city code look-up: the city and the city list, read only when the server sent a dictionary.
    using CityCodeAnswer = ObjectAnswer<AddressCityListModel>;

    void fillFromRecord();
    void moveCityPanel(double top, bool takesTouches);
    void getUserGeographyInfo();
    void exchangeBaiduCityCodeToQuimbrelCityID();
    void pushMapViewController();
    void pushSearchAddressViewController();
    // The first failing check's message, or nothing when the form may be sent.
    std::optional<std::string> firstFailedCheck() const;
    AddressForm addressForm() const;
    void saveUserAddress();
    void updateCurrentAddress();
    void send(const Call<AddressForm, ObjectAnswer<NoPayload>>& call, const AddressForm& address);
    void streetPicked(const std::shared_ptr<GeoSearchModel>& model);
    void giveDetailTheKeyboard();

    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<AddressEditView> editView_;
    std::shared_ptr<AddressCityListModel> cityListManager_;
    std::shared_ptr<AddressCityListModel> cityIDManager_;
    std::shared_ptr<kit::TableView> tableView_;
    std::string selectedCityID_;
    std::shared_ptr<AddressCityModel> selectedCityModel_;
    AddressEditType editType_ = AddressEditType::New;
    std::shared_ptr<AddressModel> addressModel_;
    std::shared_ptr<QBLocationGeoInfo> geoInfo_;
    std::shared_ptr<GeoSearchModel> geoSearchModel_;
    // A street picked on a page above this one: the detail field takes the keyboard once this
    // page is on screen again.
    bool detailWantsKeyboard_ = false;
};

}  // namespace qb
