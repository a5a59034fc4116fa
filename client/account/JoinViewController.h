/*
 * Declares the join page, which acts as its own table's data source and delegate. The three flags
 * hold the server's answer about which entries are open. dataArray_ holds the brand rows, whose
 * selection decides each row's height.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/account/AccountCalls.h"
#include "client/account/JoinModel.h"
#include "client/account/JoinType.h"
#include "client/core/BaseViewController.h"
#include "client/data/RecordReader.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"

namespace qb {

// "招商加盟": three brand rows that open and close on a tap, and one entry for each kind of
// application. The server says which entries are open; every entry is closed until it answers.
class JoinViewController : public BaseViewController,
                           public kit::TableViewDataSource,
                           public kit::TableViewDelegate {
public:
    static constexpr const char* kTitle = "招商加盟";
    // The reuse name used both to register and to dequeue, so cells come back as
    // JoinTableViewCell.
    static constexpr const char* kCellIdentifier = "kJoinTalbeViewCell";
    // How long the closed-entry notice stays, in seconds.
    static constexpr double kToastSeconds = 3.0;

    // Asks the server for the open entries; the answer lands in the three flags.
    void requestData() override;
    // Each opens the conditions page for its kind, or shows that the kind is closed.
    void joinToWangDian();
    void joinToJingXiaoShang();
    void joinToDaiShouDian();
    void pushToJoinStatementViewControllerWithType(JoinType type);

    bool shopOpen() const { return shopOpen_; }
    bool dealerOpen() const { return dealerOpen_; }
    bool saleOpen() const { return saleOpen_; }
    const std::vector<std::shared_ptr<JoinModel>>& dataArray() const { return dataArray_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::Button>& shopButton() const { return shopButton_; }
    const std::shared_ptr<kit::Button>& dealerButton() const { return dealerButton_; }
    const std::shared_ptr<kit::Button>& saleButton() const { return saleButton_; }

    int numberOfRows(kit::TableView&, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;
    void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath) override;
    void didSelectRow(kit::TableView& table, kit::IndexPath indexPath) override;

protected:
    void createView() override;

private:
    void loadLayout();
    // Makes a green, rounded entry button at the frame, adds it to the view and wires a tap to the
    // action.
    std::shared_ptr<kit::Button> entryButton(const std::string& title, kit::Rect frame,
                                             void (JoinViewController::*action)());
    void enterIfOpen(bool open, JoinType type, const char* closedText);
    void readConfig(const JoinConfig& config);

    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::Button> shopButton_;
    std::shared_ptr<kit::Button> dealerButton_;
    std::shared_ptr<kit::Button> saleButton_;
    // Three rows in a fixed order: history, network, advantages.
    std::vector<std::shared_ptr<JoinModel>> dataArray_;
    // False until the config answer sets them.
    bool shopOpen_ = false;
    bool dealerOpen_ = false;
    bool saleOpen_ = false;
};

}  // namespace qb
