#pragma once

#include <memory>
#include <string>

#include "client/account/MessageListType.h"
#include "client/account/MessageManager.h"
#include "client/data/AnswerShapes.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/ViewController.h"

namespace qb {

// What the two message lists share: a plain table of message rows with the pull-to-refresh header,
// loaded from api::kMessageList once when first shown and again on every pull. Tapping a row's
// head expands or collapses it. The lists differ in their "type_id", their cells' reuse name and
// how their pull ends.
class MessageListViewController : public kit::ViewController,
                                  public kit::TableViewDataSource,
                                  public kit::TableViewDelegate {
public:
    static constexpr const char* kNoMessages = "您还没有消息";

    bool isMsgLoading() const { return msgLoading_; }
    MessageManager& messageManager() { return manager_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }

    // Loads the list.
    virtual void requestData() = 0;
    void setrefresh();

    int numberOfRows(kit::TableView&, int) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, kit::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    virtual MessageListType listType() const = 0;
    virtual const char* cellIdentifier() const = 0;
    // The list's answer came, with whatever data.
    virtual void answerArrived() {}
    // The pull began.
    virtual void pullBegan() {}

    // The load both lists run: the request, then the answer into the rows.
    void loadMessages();
    void endRefreshing();

private:
    // The messages; none when the server sent no list, null when there are none.
    using MessagesAnswer = NullableAnswer<std::optional<MessageManager::Messages>>;

    void showMessages(const MessagesAnswer& answer);
    void toggleMessage(const std::weak_ptr<MessageModel>& message);

    bool msgLoading_ = false;
    MessageManager manager_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
};

}  // namespace qb
