/*
 * Builds the shop header from sample text, then fills it from the shop info answer. requestWith
 * fires the info and promotion calls: info fills the labels and calls the delegate's setAct, while
 * promotion may add the notice strip and a carousel banner before it calls the delegate's
 * requestData. initWithFrame is the creation path that wires the two buttons and the two phone tap
 * zones with weak captures, which need the view to be in a shared_ptr first. Favouriting needs a
 * login, flips the button only after a successful answer and posts a broadcast.
 */
#include "client/catalog/ShopHeadView.h"

#include "client/catalog/CatalogCalls.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/core/AnswerToMember.h"
#include "client/core/PhoneAlert.h"
#include "client/core/Tools.h"
#include "client/data/BannerModel.h"
#include "client/data/NetWork.h"
#include "client/data/NotificationNames.h"
#include "client/data/User.h"
#include "client/ui/Atrribute.h"
#include "client/ui/Color16ToRgb.h"
#include "client/ui/MyalertView.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/base/Format.h"
#include "kit/base/Log.h"
#include "kit/base/NotificationCenter.h"
#include "kit/ui/RemoteImage.h"
#include "kit/ui/Screen.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace qb {

namespace {

// Arguments in order: open time, delivery time, scope, minimum order, fee (two decimals), both
// phones, address, order count; factsOf must keep this order.
constexpr const char* kFactsFormat =
    "营业时间: %@  配送时间: %@\n配送范围: %@公里   %@起送  配送费  %.2f\n订购电话: %@ "
    "%@\n地址:%@\n已售:%@单";
// Shown in infoLabel_ from build until loadData replaces it.
constexpr const char* kSampleFacts =
    "营业时间: 08:00-22:00  配送时间: 09:00-21:00\n配送范围: 3公里   20起送  配送费  5.00\n"
    "订购电话: 010-12345678 13800000000\n地址:北京市东城区王府井大街1号\n已售:0单";
constexpr double kLineSpacing = 5;
// How far contentView_ moves down to make room for the notice strip.
constexpr double kNoticeShift = 30;

std::string factsOf(const ShopInfoModel& model) {
    return kit::format(kFactsFormat, model.shop_opentime, model.shop_delivertime,
                       model.shop_deliverscope.text, model.shop_updeliverfee, model.shop_post_fee,
                       model.shop_orderphone1.text, model.shop_orderphone2.text, model.shop_address,
                       model.shop_ordercount);
}

std::shared_ptr<kit::Label> label(const kit::Rect& frame, double fontSize) {
    auto made = std::make_shared<kit::Label>(frame);
    made->setFont(kit::Font::systemFont(fontSize));
    return made;
}

}  // namespace

// Always screen-wide and kHeight tall; build runs here, before any shared_ptr owns the view, so it
// wires no handlers.
ShopHeadView::ShopHeadView() : kit::View(kit::Rect(0, 0, kit::Screen::main().bounds().width(), kHeight)) {
    build();
}

// The frame is ignored. Targets and tap zones are added after make_shared so their closures can
// hold a weak_ptr to the header instead of keeping it alive.
std::shared_ptr<ShopHeadView> ShopHeadView::initWithFrame(const kit::Rect&) {
    auto header = std::make_shared<ShopHeadView>();
    std::weak_ptr<ShopHeadView> weak = header;
    header->favouriteButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock()) self->shoreShop();
    });
    header->navigateButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock()) self->locationEvent();
    });
    // Reads infoLabel_'s frame, so it depends on build having laid it out.
    header->addCallZones();
    return header;
}

ShopHeadView::~ShopHeadView() {
    // Clears the notice's timer as the header is destroyed.
    if (notice_) notice_->setTimer(nullptr);
    kit::log("店铺头释放了");
}

void ShopHeadView::build() {
    double w = bounds().width();
    setBackgroundColor(kit::Color::whiteColor());
    contentView_ = std::make_shared<kit::View>(bounds());
    addSubview(contentView_);

    avatar_ = std::make_shared<kit::ImageView>(kit::Rect(10, 10, 60, 60));
    avatar_->setContentMode(kit::ContentMode::ScaleAspectFill);
    setCornerRadius(*avatar_, 5);
    setBorderWidth(*avatar_, 1);
    setBorderColor(*avatar_, colorWithHexString("ededed"));
    contentView_->addSubview(avatar_);

    favouriteButton_ = std::make_shared<kit::Button>(kit::Rect(10, 75, 60, 20));
    setCornerRadius(*favouriteButton_, 3);
    favouriteButton_->setTitleFont(kit::Font::systemFont(12));
    favouriteButton_->setBackgroundImage(packageImage(kAddTitle));
    // Must follow the button's creation, since showFavourite sets its title and tag.
    showFavourite(false);
    contentView_->addSubview(favouriteButton_);

    kindLabel_ = label({right(*avatar_) + 5, 10, 60, 20}, 12);
    setCornerRadius(*kindLabel_, 10);
    kindLabel_->setTextAlignment(kit::TextAlignment::Center);
    kindLabel_->setTextColor(kit::Color::whiteColor());
    kindLabel_->setBackgroundColor(kit::Color::red());
    kindLabel_->setText("VIP 店铺");
    contentView_->addSubview(kindLabel_);

    nameLabel_ = label({right(*kindLabel_) + 10, y(*kindLabel_), w - 20 - right(*kindLabel_), 20}, 14);
    nameLabel_->setText("惠利便利店");
    contentView_->addSubview(nameLabel_);

    // On a 375 wide screen: x = 10+60+5 = 75 and width = 375-70-10 = 295, so the label ends at 370
    // and runs under the route button at 325 to 365.
    infoLabel_ = label({x(*kindLabel_), bottom(*kindLabel_) - 5, w - right(*favouriteButton_) - 10,
                        kHeight - bottom(*kindLabel_)},
                       10);
    infoLabel_->setTextColor(colorWithHexString("666666"));
    infoLabel_->setNumberOfLines(6);
    infoLabel_->setText(kSampleFacts);
    // Applied again in loadData after every text change.
    setDistaceOfLine(*infoLabel_, kLineSpacing);
    contentView_->addSubview(infoLabel_);

    auto line = Tools::createLine();
    setY(*line, 134);
    contentView_->addSubview(line);

    // 40 by 40 at the right edge, starting 10 above the favourite button (y 65).
    navigateButton_ = std::make_shared<kit::Button>(kit::Rect(w - 50, y(*favouriteButton_) - 10, 40, 40));
    navigateButton_->setImage(packageImage("导航"));
    navigateButton_->setAccessibilityLabel("导航");
    contentView_->addSubview(navigateButton_);

    scoreView_ = std::make_shared<ShopScoreView>(
        kit::Rect(x(*favouriteButton_), bottom(*favouriteButton_) + 5, width(*favouriteButton_), 10));
    contentView_->addSubview(scoreView_);
}

void ShopHeadView::addCallZones() {
    kit::Rect info = infoLabel_->frame();
    // Two equal zones over the facts label: the left calls callPhone, the right callNumber. With
    // width 295 they span 75 to 222.5 and 222.5 to 370.
    double half = info.width() / 2;
    std::weak_ptr<ShopHeadView> weak = sharedAs<ShopHeadView>();
    for (auto call : {&ShopHeadView::callPhone, &ShopHeadView::callNumber}) {
        double left = call == &ShopHeadView::callPhone ? info.x() : info.x() + half;
        auto zone = std::make_shared<kit::View>(kit::Rect(left, info.y(), half, info.height()));
        zone->addGestureRecognizer(
            std::make_shared<kit::TapGestureRecognizer>([weak, call](kit::TapGestureRecognizer&) {
                if (auto self = weak.lock()) ((*self).*call)();
            }));
        contentView_->addSubview(zone);
    }
    // The info text, and so the right zone, runs under the route button: the button stays on top.
    contentView_->bringSubviewToFront(navigateButton_.get());
}

void ShopHeadView::requestWith(const std::string& shopId) {
    std::weak_ptr<ShopHeadView> weak = sharedAs<ShopHeadView>();
    // The two calls are independent, so their answers can come back in either order.
    NetWork::call(calls::kShopInfo, {.shop_id = shopId}, answerTo(weak, &ShopHeadView::loadInfo));
    NetWork::call(calls::kShopPromotion, {.shop_id = shopId}, answerTo(weak, &ShopHeadView::loadPromotion));
}

void ShopHeadView::loadInfo(const ObjectAnswer<ShopInfoModel>& answer) {
    if (!answer.record) return;
    shopInfoModel_ = answer.record;
    loadData(*shopInfoModel_);
    if (auto page = delegate()) page->setAct();
}

void ShopHeadView::loadPromotion(const ShopPromotion& promotion) {
    // The notice is created once; a later promotion answer reuses it and leaves its title
    // unchanged.
    if (promotion.txt.isNonEmptyText()) {
        setY(*contentView_, kNoticeShift);
        if (!notice_) {
            notice_ = LabaView::initWithTitle(promotion.txt.text, 1);
            addSubview(notice_);
        }
        setHeight(*this, kHeightWithNotice);
    }
    // A banner is set only when a carousel exists and the promotion has a non-empty image.
    if (auto carousel = carView(); carousel && promotion.img.isNonEmptyText()) {
        auto banner = std::make_shared<BannerModel>();
        banner->pic = promotion.img.text;
        carousel->setData(std::vector<std::shared_ptr<BannerModel>>{banner});
    }
    // Runs for every promotion answer, with or without text or image, so the page's goods load
    // does not wait on the info call.
    if (auto page = delegate()) page->requestData();
}

void ShopHeadView::loadData(const ShopInfoModel& model) {
    kit::RemoteImage::setImage(avatar_, model.shop_avatar, packageImage("默认图片"));
    // Only is_fav == 1 counts as a favourite; any other value shows the add title.
    showFavourite(model.is_fav == 1);
    nameLabel_->setText(model.shop_name);
    infoLabel_->setText(factsOf(model));
    setDistaceOfLine(*infoLabel_, kLineSpacing);
    kindLabel_->setText(model.shop_isvip == 1 ? "VIP店铺" : "普通店铺");
    scoreView_->setScore(model.score);
    // A delivery scope of 0 raises the pick-up alert each time info is loaded.
    if (model.shop_deliverscope.value == 0)
        kit::View::make<MyalertView>(kPickUpOnlyTitle, std::string())->show();
}

void ShopHeadView::showFavourite(bool favourite) {
    favourite_ = favourite;
    favouriteButton_->setTitle(favourite ? kFavouriteTitle : kAddTitle);
    favouriteButton_->setTag(favourite ? kFavouriteTag : 0);
}

void ShopHeadView::shoreShop() {
    // Taps do nothing until the info has arrived; without a login only a LoginNeeded broadcast is
    // posted.
    if (!shopInfoModel_) return;
    if (!User::shareInstance().isLogin()) {
        kit::NotificationCenter::defaultCenter().post(LoginNeeded{});
        return;
    }
    // The direction is fixed at tap time; the button changes only on a successful answer, so a
    // failed call leaves it as it was.
    bool adding = !favourite_;
    std::string shopId = shopInfoModel_->shop_id;
    std::weak_ptr<ShopHeadView> weak = sharedAs<ShopHeadView>();
    NetWork::call(adding ? calls::kShopFavouriteAdd : calls::kShopFavouriteDelete, {.shop_id = shopId},
                  [weak, adding, shopId](const CallResult<MessageAnswer>& result) {
                      auto self = weak.lock();
                      if (!self || !result.answer()) return;
                      self->showFavourite(adding);
                      auto& center = kit::NotificationCenter::defaultCenter();
                      if (adding)
                          center.post(ShopFavourited{self->shopInfoModel_});
                      else
                          center.post(ShopUnfavourited{shopId});
                  });
}

void ShopHeadView::locationEvent() {
    if (auto page = delegate(); page && shopInfoModel_) page->locationWith(shopInfoModel_);
}

void ShopHeadView::callPhone() {
    // Each number has its own zone and does nothing when that number's text is empty.
    if (!shopInfoModel_ || !shopInfoModel_->shop_orderphone1.isNonEmptyText()) return;
    kit::View::make<PhoneAlert>(shopInfoModel_->shop_orderphone1.text, "确定")->show();
}

void ShopHeadView::callNumber() {
    if (!shopInfoModel_ || !shopInfoModel_->shop_orderphone2.isNonEmptyText()) return;
    PhoneAlert::initWithTitle(shopInfoModel_->shop_orderphone2.text);
}

}  // namespace qb
