#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/core/BaseViewController.h"
#include "client/data/OrderListModel.h"
#include "client/orders/ScoreView.h"
#include "client/orders/TagView.h"
#include "kit/ui/Button.h"
#include "kit/ui/ScrollView.h"

namespace qb {

// The "评价" page of a completed order: stars with their word, the tags the server offers and
// "提交评价". An accepted rating is stored in the order's record (the one the list shows), the list
// hears CommentFinished and the page closes; both happen even when the customer has
// left the page by then.
class CommendViewController : public BaseViewController {
public:
    const std::shared_ptr<OrderListModel>& model() const { return model_; }
    void setModel(std::shared_ptr<OrderListModel> model) { model_ = std::move(model); }

    // Asks for the tags on offer; the page stays empty until they come.
    void requestData() override;
    void createViewWithTags(const std::vector<std::string>& tags);
    void confirmCom();

    // Null until the tags came.
    const std::shared_ptr<kit::ScrollView>& contentView() const { return contentView_; }
    const std::shared_ptr<ScoreView>& scoreView() const { return scoreView_; }
    const std::shared_ptr<TagView>& tagView() const { return tagView_; }
    const std::shared_ptr<kit::Button>& submitButton() const { return submitButton_; }

protected:
    void createView() override;

private:
    double addInfoLine(const std::string& caption, const std::string& value, double top);
    double addPictures(double top);

    std::shared_ptr<OrderListModel> model_;
    std::shared_ptr<kit::ScrollView> contentView_;
    std::shared_ptr<ScoreView> scoreView_;
    std::shared_ptr<TagView> tagView_;
    std::shared_ptr<kit::Button> submitButton_;
};

}  // namespace qb
