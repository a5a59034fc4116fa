#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/core/BaseViewController.h"
#include "client/data/AnswerShapes.h"
#include "client/location/AddressManager.h"
#include "client/location/AddressSelectDelegate.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"

namespace qb {

enum class AddressEditType;

// "我的收货地址": the customer's saved delivery addresses from the server, "+新建" and each row's
// edit button open the address editor, a row's delete button removes it after a question. It
// reloads whenever the editor saves (AddressSaved). The two address choosers are
// built on it and replace its rows and taps.
class AddressViewController : public BaseViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
public:
    static constexpr const char* kTitle = "我的收货地址";
    static constexpr const char* kAddTitle = "+新建";
    static constexpr const char* kCellIdentifier = "addressCell";
    static constexpr const char* kIncompleteMessage = "请补全该地址信息";
    static constexpr int kEmptyPictureTag = 555;

    void createView() override;
    void requestData() override;
    void back() override;

    // The address list: its records, none when the server sent something else, null for no address.
    using AddressListAnswer = NullableAnswer<std::optional<AddressManager::Records>>;

    // Keeps the records of a list answer, then redraws the table.
    void resolvingResponseObject(AddressManager::Records list);
    // Drops the address from the session at once when it is the current one, then asks the server.
    void deleteCurrentAddressWithAddressID(const std::string& addressId);
    // The editor, new (no row) or on the record of the row.
    void pushAddressEditViewControllerWithEditType(AddressEditType editType,
                                                   std::optional<kit::IndexPath> indexPath);
    void addNewAddressButtonClick();

    void showEmptyView();
    void hiddenEmpty();
    // The empty-list cover, made on first use.
    const std::shared_ptr<kit::View>& emptyImageView();

    std::shared_ptr<AddressSelectDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AddressSelectDelegate> delegate) { delegate_ = std::move(delegate); }
    AddressManager& addManager();
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::Button>& addButton() const { return addButton_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void viewWillAppear(bool animated) override;
    virtual void uiLayout();
    // The cover as this page shows it: the whole screen.
    virtual std::shared_ptr<kit::View> makeEmptyView();
    std::shared_ptr<kit::View> makeCover(const kit::Rect& frame);
    // A row's address in the book's look or a chooser's, with the book's edit and delete blocks
    // (or only the delete block).
    enum class RowLook { Book, Chooser };
    enum class EditBlock { Keep, Drop };
    std::shared_ptr<kit::TableViewCell> addressCell(kit::TableView& table, kit::IndexPath indexPath,
                                                    std::size_t record, RowLook look, EditBlock edit);
    // An address can be chosen when its street and detail lines are both filled; otherwise the
    // alert says so and this answers false.
    static bool isCompleteOrAlert(const AddressModel& model);

private:
    std::weak_ptr<AddressSelectDelegate> delegate_;
    std::unique_ptr<AddressManager> addManager_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::Button> addButton_;
    std::shared_ptr<kit::View> emptyImageView_;
};

}  // namespace qb
