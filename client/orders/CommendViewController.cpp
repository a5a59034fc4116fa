/*
 * Builds the rating page of an order and sends the rating. createView sets the title and asks for
 * the tag options, and the page content is only built, in createViewWithTags, once they arrive.
 * The content is laid out from top to bottom: info lines, a picture strip, a separator, the score
 * row, the tags and the submit button. Each helper returns the y where the next part starts.
 * confirmCom sends the rating. On success it stores the score in the shared order record, posts
 * CommentFinished, and pops the page if the page is still in a navigation stack.
 */
#include "client/orders/CommendViewController.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/RecordReader.h"
#include "client/orders/OrderCalls.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/RemoteImage.h"

namespace qb {

namespace {

constexpr double kNavigationBottom = 64;
constexpr double kSide = 20;
constexpr double kInfoLineHeight = 30;
constexpr double kInfoValueX = 100;
constexpr double kStripHeight = 100;
constexpr double kPicture = 60, kPictureStep = 70;
constexpr double kScoreX = 90;
constexpr double kGap = 20;
constexpr double kSubmitHeight = 40;

// The label is sized to its text; callers that set a frame afterwards replace that size.
std::shared_ptr<kit::Label> label(const std::string& text, double size, const kit::Color& color) {
    auto made = std::make_shared<kit::Label>();
    made->setFont(kit::Font::systemFont(size));
    made->setTextColor(color);
    made->setText(text);
    made->sizeToFit();
    return made;
}

}  // namespace

void CommendViewController::createView() {
    setTitle("评价");
    requestData();
}

void CommendViewController::requestData() {
    // Without a model there is no request, and the page stays empty.
    if (!model_) return;
    auto weak = weakAs<CommendViewController>();
    NetWork::call(calls::kScoreOptions, {.order_no = model_->order_no},
                  [weak](const CallResult<ScoreOptions>& result) {
                      auto page = weak.lock();
                      auto answer = result.answer();
                      // Nothing is built if the page is gone, the call has no answer, or the
                      // answer has no tag list.
                      if (page && answer && answer->tag) page->createViewWithTags(*answer->tag);
                  });
}

void CommendViewController::createViewWithTags(const std::vector<std::string>& tags) {
    // If the tags arrive again, the old content is removed before it is rebuilt.
    if (contentView_) contentView_->removeFromSuperview();
    auto bounds = view()->bounds();
    double w = bounds.width();
    contentView_ = std::make_shared<kit::ScrollView>(
        kit::Rect(0, kNavigationBottom, w, bounds.height() - kNavigationBottom));
    contentView_->setBackgroundColor(kit::Color::whiteColor());
    contentView_->setAlwaysBounceVertical(true);
    view()->addSubview(contentView_);

    // Starting at 10, the two info lines take 10 to 40 and 40 to 70, and the picture strip then
    // takes 70 to 170.
    double top = addInfoLine("订单号", model_->order_no, kSide / 2);
    top = addInfoLine("下单时间", model_->addTimeText(), top);
    top = addPictures(top);
    auto separator = std::make_shared<kit::View>(kit::Rect(kSide, top, w - 2 * kSide, 0.5));
    separator->setBackgroundColor(kit::Color::rgb255(221, 221, 221));
    contentView_->addSubview(separator);

    auto ask = label("请您评价", 16, kit::Color::black());
    setViewOrigin(*ask, {kSide, top + kGap});
    contentView_->addSubview(ask);
    scoreView_ = std::make_shared<ScoreView>();
    // The score view is centred vertically on the "请您评价" label.
    setViewOrigin(*scoreView_, {kScoreX, centerY(*ask) - height(*scoreView_) / 2});
    contentView_->addSubview(scoreView_);

    // The tag view starts with zero height, and the submit button is placed under whatever bottom
    // it has after loadTags.
    tagView_ = std::make_shared<TagView>(kit::Rect(kSide, bottom(*ask) + kGap, w - 2 * kSide, 0));
    tagView_->loadTags(tags);
    contentView_->addSubview(tagView_);

    submitButton_ = std::make_shared<kit::Button>(
        kit::Rect(kSide, bottom(*tagView_) + kGap, w - 2 * kSide, kSubmitHeight), kit::ButtonType::Custom);
    submitButton_->setTitle("提交评价");
    submitButton_->setTitleColor(kit::Color::whiteColor());
    submitButton_->setBackgroundImage(packageImage("确定按钮背景"));
    setCornerRadius(*submitButton_, 5);
    submitButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { confirmCom(); });
    contentView_->addSubview(submitButton_);
    // The content ends kGap below the button, so the button can always be scrolled into view.
    contentView_->setContentSize({w, bottom(*submitButton_) + kGap});
}

// A grey caption and its value at `top`; answers where the next line starts.
double CommendViewController::addInfoLine(const std::string& caption, const std::string& value, double top) {
    const kit::Color grey = colorWithHexString("9A9A9A");
    auto name = label(caption, 14, grey);
    name->setFrame({kSide, top, kInfoValueX - kSide, kInfoLineHeight});
    auto text = label(value, 14, grey);
    // The value fills the width that is left: the content width minus 100 for the caption column
    // and minus 20 on the right.
    text->setFrame({kInfoValueX, top, width(*contentView_) - kInfoValueX - kSide, kInfoLineHeight});
    contentView_->addSubview(name);
    contentView_->addSubview(text);
    return top + kInfoLineHeight;
}

// One picture a goods line in a strip that scrolls sideways; answers the strip's bottom.
double CommendViewController::addPictures(double top) {
    double w = width(*contentView_);
    auto strip = std::make_shared<kit::ScrollView>(kit::Rect(0, top, w, kStripHeight));
    strip->setShowsHorizontalScrollIndicator(false);
    double x = kSide;
    for (const auto& line : model_->goods_list) {
        auto picture =
            std::make_shared<kit::ImageView>(kit::Rect(x, (kStripHeight - kPicture) / 2, kPicture, kPicture));
        setCornerRadius(*picture, 5);
        kit::RemoteImage::setImage(picture, line->goods_pic, packageImage("默认图片"));
        strip->addSubview(picture);
        x += kPictureStep;
    }
    // The step after the last picture adds 10 more than a picture's width, so that 10 is taken
    // back. With three pictures, x ends at 230, giving 240: the last picture ends at 220, plus a
    // 20 margin. With no goods, the width is just w.
    strip->setContentSize({std::max(w, x + kSide - (kPictureStep - kPicture)), kStripHeight});
    contentView_->addSubview(strip);
    return top + kStripHeight;
}

// Every tap sends; the answer is handled even after the customer left.
void CommendViewController::confirmCom() {
    if (!model_ || !scoreView_ || !tagView_) return;
    std::string score = scoreView_->score();
    // The content field is always "1".
    ScoreRequest rating{.order_no = model_->order_no, .score = score, .content = "1"};
    const auto& chosen = tagView_->commendString();
    // The first character of the tag string is dropped; when no tag is chosen, no tag is sent at
    // all.
    if (!chosen.empty()) rating.tag = chosen.substr(1);
    auto weak = weakAs<CommendViewController>();
    NetWork::call(calls::kScoreAdd, rating,
                  [weak, model = model_, score](const CallResult<NoPayload>& result) {
                      if (!result.answer()) return;
                      model->score = score;
                      kit::NotificationCenter::defaultCenter().post(CommentFinished{});
                      // The page pops only when it still exists and is inside a navigation stack.
                      if (auto page = weak.lock(); page && page->navigationController())
                          page->popViewControllerIsShowTabBar(false);
                  });
}

}  // namespace qb
