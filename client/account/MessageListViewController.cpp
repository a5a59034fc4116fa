/*
 * Runs the part both message lists share. viewDidLoad builds the table and attaches the pull
 * header; each pull calls the pullBegan hook and then requestData. loadMessages sends the list
 * request for the subclass's type and the user's city. Its answer goes first to answerArrived and
 * then to showMessages, which replaces the manager's messages and reloads the table. A tap on a
 * row's head flips that message between full and collapsed, and heightForRow reads that flag.
 */
#include "client/account/MessageListViewController.h"

#include <nlohmann/json.hpp>

#include "client/account/AccountCalls.h"
#include "client/account/SystemMessageCell.h"
#include "client/core/RefreshFrames.h"
#include "client/core/Tools.h"
#include "client/data/CityModel.h"
#include "client/data/NetWork.h"
#include "client/data/User.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"

namespace qb {

namespace {

const kit::Color kListGrey = kit::Color::rgb255(237, 237, 237);

// type_id is the enum's value, "0" for System and "1" for User; with no chosen city, both ids are
// "0".
MessageListRequest listRequest(MessageListType type) {
    auto city = User::shareInstance().cityModel();
    return {.type_id = std::to_string(int(type)),
            .province_id = city ? city->province_id : "0",
            .city_id = city ? city->city_id : "0"};
}

}  // namespace

void MessageListViewController::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    setAutomaticallyAdjustsScrollViewInsets(false);
    view()->setBackgroundColor(kListGrey);
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::FlexibleWidth | kit::FlexibleHeight);
    tableView_->setBackgroundColor(kListGrey);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // The subclass's cellIdentifier is used both to register and to dequeue. Every cell it makes
    // is a SystemMessageCell, which the static cast in cellForRow relies on.
    tableView_->registerClass(cellIdentifier(), [] { return std::make_shared<SystemMessageCell>(); });
    tableView_->setDataSource(weakAs<MessageListViewController>());
    tableView_->setDelegate(weakAs<MessageListViewController>());
    view()->addSubview(tableView_);
    setrefresh();
}

void MessageListViewController::setrefresh() {
    auto weak = weakAs<MessageListViewController>();
    refreshHeader_ = kit::RefreshHeader::attach(*tableView_, [weak] {
        if (auto page = weak.lock()) {
            page->pullBegan();
            page->requestData();
        }
    });
    setRefreshFrames(*refreshHeader_);
}

void MessageListViewController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    // msgLoading_ is set only by loadMessages, so each appearance loads until a load has started.
    if (!msgLoading_) requestData();
}

void MessageListViewController::loadMessages() {
    // Set for the rest of the page's life: later appearances do not load again.
    msgLoading_ = true;
    auto weak = weakAs<MessageListViewController>();
    NetWork::call(calls::kMessageList, listRequest(listType()),
                  [weak](const CallResult<MessagesAnswer>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      // A call with no answer, or a page already gone, returns before either hook
                      // runs.
                      if (!page || !answer) return;
                      page->answerArrived();
                      page->showMessages(*answer);
                  });
}

void MessageListViewController::showMessages(const MessagesAnswer& answer) {
    const auto& list = answer.answer;
    kit::log(kit::format("messages: %d", list ? int(list->size()) : 0));
    // A null answer or an empty list shows the notice and keeps the rows already shown.
    if (answer.isNull || (list && list->empty())) {
        Tools::showHUD(kNoMessages);
        return;
    }
    // An answer with no list at all changes nothing and shows nothing.
    if (!list) return;
    std::weak_ptr<kit::TableView> table = tableView_;
    // The table is held weakly, so the completion does not keep it alive.
    manager_.modelManagerWithMessageArray(*list, [table] {
        if (auto shown = table.lock()) shown->reloadData();
    });
}

void MessageListViewController::endRefreshing() {
    if (refreshHeader_ && refreshHeader_->isRefreshing()) refreshHeader_->endRefreshing();
}

int MessageListViewController::numberOfRows(kit::TableView&, int) {
    return int(manager_.messages().size());
}

std::shared_ptr<kit::TableViewCell> MessageListViewController::cellForRow(kit::TableView& table,
                                                                          kit::IndexPath indexPath) {
    auto cell = std::static_pointer_cast<SystemMessageCell>(table.dequeueReusableCell(cellIdentifier()));
    const auto& message = manager_.messages().at(std::size_t(indexPath.row));
    cell->setLayout(*message);
    auto weak = weakAs<MessageListViewController>();
    // The message is held weakly; if it is gone by the time of the tap, toggleMessage does
    // nothing.
    std::weak_ptr<MessageModel> weakMessage = message;
    cell->touchesDisplayAllMessage([weak, weakMessage] {
        if (auto page = weak.lock()) page->toggleMessage(weakMessage);
    });
    return cell;
}

void MessageListViewController::toggleMessage(const std::weak_ptr<MessageModel>& message) {
    auto shown = message.lock();
    if (!shown) return;
    shown->setDisplayAll(!shown->isDisplayAll());
    tableView_->reloadData();
}

std::optional<double> MessageListViewController::heightForRow(kit::TableView&, kit::IndexPath indexPath) {
    const auto& messages = manager_.messages();
    // A row past the end gets the collapsed height rather than an error.
    if (std::size_t(indexPath.row) >= messages.size()) return MessageModel::kCollapsedHeight;
    const auto& message = *messages[std::size_t(indexPath.row)];
    return message.isDisplayAll() ? message.height() : MessageModel::kCollapsedHeight;
}

}  // namespace qb
