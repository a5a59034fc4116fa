/*
 * Shows the conditions page for one kind of application and moves the user on from it. statementOf
 * picks the banner, letter image, heading, title and conditions for the page's type. createView
 * builds the views through loadLayout and fills them from that statement. viewWillAppear then
 * sizes the conditions text, which is laid out with no height. The next button calls
 * pushProtocolViewController, which picks the following page from the same type.
 */
#include "client/account/JoinStatementViewController.h"

#include <optional>
#include <string>

#include "client/account/JoinInformationEditVC.h"
#include "client/account/JoinQuimbrel.h"
#include "client/account/WangDianProrocolVC.h"
#include "client/ui/PackageImage.h"

namespace qb {

namespace {

constexpr double kBannerTop = 64;
constexpr double kBannerHeight = 120;
constexpr double kInset = 15;
constexpr double kLetterSize = 40;
constexpr double kNextHeight = 44;

const char* const kOutletHeading = "销售网点的申请条件（超市、便利店）";
const char* const kOutletItems[] = {
    "1）网点需要具备便利店、超市、小卖店等饮食相关的营业执照",
    "2）认可工厂企业内部文化，认可工厂及商城的商业文化及模式",
    "3）具有基础的电脑操作、手机操作应用常识",
    "4）公司标准型配送网点要求：配送网点具备12小时（早9点至晚9点）或全天24小时运营能力",
    ("5）网点能够提供送货上门服务，网点至少需要有1名专门负责送货的工作人员，"
     "配送速度及服务符合公司关于服务操作规范的各项标准"),
};
const char* const kDealerConditions =
    "区域代理商的申请条件（批发商：非专卖店、专营店模式）\n"
    "1）区域经销商申请需具备企业法人资格、工商备案、 营业执照\n"
    "2）申请方需要具备食品行业经营许可证，并在管辖区域 内具备一定的人力资源及渠道优势\n"
    "3）申请方需要具备不小于15平米的小型冷库，且至少有一台小型货运汽车，或者同等设备的投资能力\n"
    "4）区域经销商网络设备要求：电脑一台（联网）；普通黑白打印机一台（A4纸张）\n"
    "5）工作时间：区域经销商需24小时X7天全天候值班";

// The outlet conditions with their first `items` items.
std::string outletConditions(int items) {
    // Each item goes after a newline, so outletConditions(4) is the heading and the first four
    // items on five lines. items must not be more than the five entries of kOutletItems.
    std::string text = kOutletHeading;
    for (int i = 0; i < items; ++i) text += std::string("\n") + kOutletItems[i];
    return text;
}

// The texts of one page; banner and letter are image names handed to packageImage.
struct Statement {
    const char* banner;
    const char* letter;
    const char* heading;
    const char* title;
    std::string conditions;
};

// The shop and the sale point share the outlet conditions: the shop gets all five items and the
// sale point the first four. The dealer gets its own text. A type outside the three gives nullopt,
// and createView then leaves the views empty and the title unset.
std::optional<Statement> statementOf(JoinType type) {
    switch (type) {
        case JoinType::WangDian:
            return Statement{"join_wd", "A_char", "店铺加盟", "店铺", outletConditions(5)};
        case JoinType::JingXiaoShang:
            return Statement{"join_jxs", "B_char", "经销商加盟", "经销商", kDealerConditions};
        case JoinType::DaiShouDian:
            return Statement{"join_dsd", "C_char", "代售点加盟", "代售点", outletConditions(4)};
    }
    return std::nullopt;
}

}  // namespace

void JoinStatementViewController::createView() {
    view()->setBackgroundColor(kit::Color::whiteColor());
    loadLayout();
    if (auto statement = statementOf(type_)) {
        joinTypeImage_->setImage(packageImage(statement->banner));
        characterImage_->setImage(packageImage(statement->letter));
        joinTitle_->setText(statement->heading);
        setTitle(statement->title);
        joinContent_->setText(statement->conditions);
    }
    // The closure holds the page only weakly, so the button does not keep the page alive; a tap
    // after the page is gone does nothing.
    auto weak = weakAs<JoinStatementViewController>();
    nextButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto page = weak.lock()) page->pushProtocolViewController();
    });
}

// The scene's layout: banner, letter and heading, the conditions, the next button at the bottom.
void JoinStatementViewController::loadLayout() {
    auto size = view()->bounds().size;
    joinTypeImage_ = std::make_shared<kit::ImageView>(kit::Rect{0, kBannerTop, size.width, kBannerHeight});
    joinTypeImage_->setContentMode(kit::ContentMode::ScaleAspectFill);
    // headingTop is 64 + 120 + 15 = 199. The letter is a 40 by 40 square at x 15, and the heading
    // starts 15 to its right, at x 70 with width W − 85.
    double headingTop = kBannerTop + kBannerHeight + kInset;
    characterImage_ =
        std::make_shared<kit::ImageView>(kit::Rect{kInset, headingTop, kLetterSize, kLetterSize});
    joinTitle_ = std::make_shared<kit::Label>(
        kit::Rect{2 * kInset + kLetterSize, headingTop, size.width - 3 * kInset - kLetterSize, kLetterSize});
    joinTitle_->setFont(kit::Font::boldSystemFont(18));
    // The text view starts 15 below the heading row, at y 254, with zero height; viewWillAppear
    // gives it its real height.
    joinContent_ = std::make_shared<kit::TextView>(
        kit::Rect{kInset, headingTop + kLetterSize + kInset, size.width - 2 * kInset, 0});
    joinContent_->setEditable(false);
    joinContent_->setFont(kit::Font::systemFont(14));
    joinContent_->setTextColor(kit::Color::rgb255(80, 80, 80));
    // Pinned 15 above the bottom: on a height of 667 its top is 667 − 44 − 15 = 608.
    nextButton_ = std::make_shared<kit::Button>(
        kit::Rect{kInset, size.height - kNextHeight - kInset, size.width - 2 * kInset, kNextHeight});
    nextButton_->setTitle("下一步");
    nextButton_->setTitleColor(kit::Color::whiteColor());
    nextButton_->setBackgroundColor(kit::Color::rgb255(89, 163, 53));
    for (const std::shared_ptr<kit::View>& part : std::initializer_list<std::shared_ptr<kit::View>>{
             joinTypeImage_, characterImage_, joinTitle_, joinContent_, nextButton_})
        view()->addSubview(part);
}

void JoinStatementViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto frame = joinContent_->frame();
    // Fits the height to the text at the view's current width; the text was set in createView,
    // before this runs.
    frame.size.height = joinContent_->contentSizeForWidth(frame.width()).height;
    joinContent_->setFrame(frame);
}

void JoinStatementViewController::pushProtocolViewController() {
    std::shared_ptr<BaseViewController> next;
    // A sale point goes straight to the form, a shop or dealer first sees the agreement, and any
    // other type pushes nothing.
    if (type_ == JoinType::DaiShouDian) {
        auto form = JoinQuimbrel::instantiate<JoinInformationEditVC>(JoinQuimbrel::kEditScene);
        form->setType(type_);
        next = form;
    } else if (type_ == JoinType::WangDian || type_ == JoinType::JingXiaoShang) {
        auto agreement = JoinQuimbrel::instantiate<WangDianProrocolVC>(JoinQuimbrel::kProtocolScene);
        agreement->setType(type_);
        next = agreement;
    }
    if (next) pushViewController(next, true);
}

}  // namespace qb
