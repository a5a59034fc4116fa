/*
 * Runs the address book page: a grey table of saved-address cards, with an add button in the
 * navigation bar. createView builds the table and button, asks the server for the list, and
 * refetches on each AddressSaved notification. Each list answer goes through AddressManager, which
 * stores the records and heights and then reloads the table. An empty answer shows a full-screen
 * white cover with a picture instead. Rows open the edit page or delete after confirmation and a
 * refetch. Selecting a row hands a complete record to the delegate.
 */
#include "client/location/AddressViewController.h"

#include <nlohmann/json.hpp>

#include "client/data/AnswerShapes.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/ServerCalls.h"
#include "client/data/User.h"
#include "client/location/AddressEditViewController.h"
#include "client/location/AddressLook.h"
#include "client/location/AddressTableViewCell.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/Alert.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kEmptyPicture = 150;
constexpr double kEmptyPictureRaise = 100;

}  // namespace

void AddressViewController::createView() {
    setTitle(kTitle);
    setAutomaticallyAdjustsScrollViewInsets(false);
    auto weak = weakAs<AddressViewController>();

    // The frame set here is replaced in uiLayout each time the page appears.
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(AddressLook::pageGrey());
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // Registered so that the dequeue in addressCell gets an AddressTableViewCell.
    tableView_->registerClass(kCellIdentifier, [] { return std::make_shared<AddressTableViewCell>(); });
    tableView_->setDataSource(weak);
    tableView_->setDelegate(weak);
    view()->addSubview(tableView_);

    addButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, 40, 40});
    addButton_->setTitle(kAddTitle);
    addButton_->setTitleColor(kit::Color::whiteColor());
    addButton_->setTitleFont(kit::Font::systemFont(15));
    addButton_->setExclusiveTouch(true);
    addButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->addNewAddressButtonClick();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(addButton_));

    // The list is requested first; every AddressSaved after that refetches it, for as long as the
    // weak reference to this page still locks.
    requestData();
    kit::NotificationCenter::defaultCenter().addObserver<AddressSaved>(
        std::weak_ptr<const void>(weak),
        [weak](const AddressSaved&) {
            if (auto page = weak.lock()) page->requestData();
        },
        kit::NotificationCenter::Observe::Unique);
}

void AddressViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    uiLayout();
}

void AddressViewController::uiLayout() {
    auto size = view()->bounds().size;
    addButton_->setFrame({0, 0, 40, 40});
    // The table starts under the bars at 64 and takes the rest: on a 667-high view, it is 603
    // high.
    tableView_->setFrame({0, AddressLook::kBarBottom, size.width, size.height - AddressLook::kBarBottom});
}

AddressManager& AddressViewController::addManager() {
    // Made on first use; every read of the records and heights goes through here.
    if (!addManager_) addManager_ = std::make_unique<AddressManager>();
    return *addManager_;
}

void AddressViewController::requestData() {
    auto weak = weakAs<AddressViewController>();
    NetWork::call(calls::kAddressList, {.num = "999"}, [weak](const CallResult<AddressListAnswer>& result) {
        auto page = weak.lock();
        auto list = result.answer();
        // Nothing happens if the page is gone or the call gave no answer.
        if (!page || !list) return;
        // A list hides the cover; an answer marked null shows the cover and empties the table. An
        // answer with neither leaves the page as it was.
        if (list->answer) {
            page->hiddenEmpty();
            page->resolvingResponseObject(*list->answer);
        } else if (list->isNull) {
            page->showEmptyView();
            page->resolvingResponseObject({});
        }
    });
}

void AddressViewController::resolvingResponseObject(AddressManager::Records list) {
    auto weak = weakAs<AddressViewController>();
    // The reload runs from finish, after both records and heights are replaced, so row counts and
    // heights come from the same answer.
    addManager().modelWithObject(std::move(list), [weak] {
        if (auto page = weak.lock()) page->tableView_->reloadData();
    });
}

void AddressViewController::deleteCurrentAddressWithAddressID(const std::string& addressId) {
    auto& user = User::shareInstance();
    // The shared user's current address is cleared at once when it has the same id, before the
    // server answers.
    if (auto current = user.addressModel();
        current && AddressModel::isSameAddressId(addressId, current->addressid))
        user.setAddressModel(nullptr);
    auto weak = weakAs<AddressViewController>();
    NetWork::call(calls::kAddressDelete, {.address_id = addressId},
                  [weak](const CallResult<MessageAnswer>& result) {
                      auto page = weak.lock();
                      // Only a successful answer refetches; otherwise the list stays as it is.
                      if (page && result.answer() && result.answer()->isOk()) page->requestData();
                  });
}

void AddressViewController::pushAddressEditViewControllerWithEditType(
    AddressEditType editType, std::optional<kit::IndexPath> indexPath) {
    std::shared_ptr<AddressModel> record;
    // No index path means a new address, so the edit page gets no record.
    if (indexPath) record = addManager().addressLists().at(std::size_t(indexPath->row));
    pushViewController(AddressEditViewController::initWithEditType(editType, record), true);
}

void AddressViewController::addNewAddressButtonClick() {
    pushAddressEditViewControllerWithEditType(AddressEditType::New, std::nullopt);
}

void AddressViewController::back() {
    popViewControllerIsShowTabBar(true);
}

std::shared_ptr<kit::View> AddressViewController::makeCover(const kit::Rect& frame) {
    auto cover = std::make_shared<kit::View>(frame);
    cover->setBackgroundColor(kit::Color::whiteColor());
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kEmptyPicture, kEmptyPicture});
    picture->setImage(packageImage("ss.jpg"));
    picture->setContentMode(kit::ContentMode::ScaleAspectFit);
    picture->setTag(kEmptyPictureTag);
    picture->setUserInteractionEnabled(true);
    // The picture's centre sits 100 above the cover's centre: on a 375 × 667 screen, at 187.5,
    // 233.5.
    setCenter(*picture, {frame.size.width / 2, frame.size.height / 2 - kEmptyPictureRaise});
    cover->addSubview(picture);
    return cover;
}

std::shared_ptr<kit::View> AddressViewController::makeEmptyView() {
    // The cover spans the whole screen, not just the table below the bars.
    return makeCover(kit::Screen::main().bounds());
}

const std::shared_ptr<kit::View>& AddressViewController::emptyImageView() {
    if (!emptyImageView_) {
        emptyImageView_ = makeEmptyView();
        // Made and added on first use; hiddenEmpty also goes through here, so hiding the cover
        // creates it too.
        view()->addSubview(emptyImageView_);
    }
    return emptyImageView_;
}

void AddressViewController::showEmptyView() {
    emptyImageView()->setHidden(false);
    // The table stops scrolling while the cover is up.
    tableView_->setScrollEnabled(false);
}

void AddressViewController::hiddenEmpty() {
    emptyImageView()->setHidden(true);
    tableView_->setScrollEnabled(true);
}

int AddressViewController::numberOfRows(kit::TableView&, int) {
    return int(addManager().addressLists().size());
}

std::shared_ptr<kit::TableViewCell> AddressViewController::addressCell(kit::TableView& table,
                                                                       kit::IndexPath indexPath,
                                                                       std::size_t record, RowLook look,
                                                                       EditBlock edit) {
    auto cell = std::dynamic_pointer_cast<AddressTableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    // The look is set first, so the layout run inside setLayoutWithModel already uses it.
    cell->setMainAddress(look == RowLook::Chooser);
    auto weak = weakAs<AddressViewController>();
    AddressTableViewCell::EditBlock editBlock;
    // Only Keep gives the row an edit action. The block captures the index path, so the record is
    // looked up again when edit is tapped.
    if (edit == EditBlock::Keep)
        editBlock = [weak, indexPath] {
            if (auto page = weak.lock())
                page->pushAddressEditViewControllerWithEditType(AddressEditType::Edit, indexPath);
        };
    cell->setLayoutWithModel(addManager().addressLists().at(record), std::move(editBlock),
                             [weak](const std::string& addressId) {
                                 if (auto page = weak.lock())
                                     page->deleteCurrentAddressWithAddressID(addressId);
                             });
    return cell;
}

std::shared_ptr<kit::TableViewCell> AddressViewController::cellForRow(kit::TableView& table,
                                                                      kit::IndexPath indexPath) {
    // The address book always uses the book look with editing.
    return addressCell(table, indexPath, std::size_t(indexPath.row), RowLook::Book, EditBlock::Keep);
}

std::optional<double> AddressViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    // Heights come from those measured when the list arrived.
    return addManager().cellHeightWithIndexPath(indexPath);
}

bool AddressViewController::isCompleteOrAlert(const AddressModel& model) {
    // A record needs both a street address and a district; otherwise the customer is told and
    // nothing is chosen.
    if (!model.address.empty() && !model.district.empty()) return true;
    std::make_shared<kit::Alert>("", kIncompleteMessage, "好的")->show();
    return false;
}

void AddressViewController::didSelectRow(kit::TableView&, kit::IndexPath indexPath) {
    auto receiver = delegate();
    // Without a delegate that answers yes, tapping a row does nothing.
    if (!receiver || !receiver->answersAddressCellDidSelectModel()) return;
    auto& record = addManager().addressLists().at(std::size_t(indexPath.row));
    if (isCompleteOrAlert(*record)) receiver->addressCellDidSelectModel(record);
}

}  // namespace qb
