#pragma once

#include <memory>
#include <string>

#include "client/catalog/LabaView.h"
#include "client/catalog/ShopInfoModel.h"
#include "client/catalog/ShopPromotion.h"
#include "client/catalog/ShopScoreView.h"
#include "client/catalog/locationDelegate.h"
#include "client/ui/CarouselView.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace qb {

// The shop page's header: avatar, favourite button, kind, name, the facts (hours, delivery,
// phones, address, sales), score and, when the shop has a promotion text, a scrolling notice above
// it all. It loads the shop's detail and promotion, puts the promotion picture into the page's
// carousel and tells the page when to load the goods.
class ShopHeadView : public kit::View {
public:
    static constexpr double kHeight = 144;
    static constexpr double kHeightWithNotice = 174;
    static constexpr const char* kAddTitle = "立即收藏";
    static constexpr const char* kFavouriteTitle = "已收藏";
    // The favourite button's tag while the shop is a favourite; 0 while it is not.
    static constexpr int kFavouriteTag = 100;
    static constexpr const char* kPickUpOnlyTitle = "本店暂时仅支持到店自提";

    // The frame is ignored: screen wide, kHeight high.
    static std::shared_ptr<ShopHeadView> initWithFrame(const kit::Rect& ignored = {});

    // Sends api::kShopInfo and api::kShopPromotion for the shop (loading HUD).
    void requestWith(const std::string& shopId);
    void loadData(const ShopInfoModel& model);
    // Adds the shop to the favourites or removes it; the button changes once the server agreed.
    void shoreShop();
    void locationEvent();
    // The left half of the facts: asks before dialling the first order phone.
    void callPhone();
    // The right half: offers the second order phone.
    void callNumber();

    const std::shared_ptr<ShopInfoModel>& shopInfoModel() const { return shopInfoModel_; }
    void setShopInfoModel(std::shared_ptr<ShopInfoModel> model) { shopInfoModel_ = std::move(model); }
    std::shared_ptr<CarouselView> carView() const { return carView_.lock(); }
    void setCarView(std::weak_ptr<CarouselView> carView) { carView_ = std::move(carView); }
    std::shared_ptr<locationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<locationDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<kit::View>& contentView() const { return contentView_; }
    const std::shared_ptr<kit::ImageView>& avatar() const { return avatar_; }
    const std::shared_ptr<kit::Button>& favouriteButton() const { return favouriteButton_; }
    // Whether the shop is among the customer's favourites, as the last load or toggle left it; the
    // button's title and tag say the same.
    bool isFavourite() const { return favourite_; }
    const std::shared_ptr<kit::Label>& kindLabel() const { return kindLabel_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<kit::Button>& navigateButton() const { return navigateButton_; }
    const std::shared_ptr<ShopScoreView>& scoreView() const { return scoreView_; }
    // None until the first promotion text.
    const std::shared_ptr<LabaView>& notice() const { return notice_; }

    ShopHeadView();
    ~ShopHeadView() override;

private:
    void build();
    void addCallZones();
    void loadInfo(const ObjectAnswer<ShopInfoModel>& answer);
    void loadPromotion(const ShopPromotion& promotion);

    // The one place that sets the favourite state, the button's title and its tag.
    void showFavourite(bool favourite);

    std::shared_ptr<kit::View> contentView_;
    std::shared_ptr<kit::ImageView> avatar_;
    std::shared_ptr<kit::Button> favouriteButton_;
    bool favourite_ = false;
    std::shared_ptr<kit::Label> kindLabel_, nameLabel_, infoLabel_;
    std::shared_ptr<kit::Button> navigateButton_;
    std::shared_ptr<ShopScoreView> scoreView_;
    std::shared_ptr<LabaView> notice_;
    std::weak_ptr<CarouselView> carView_;
    std::shared_ptr<ShopInfoModel> shopInfoModel_;
    std::weak_ptr<locationDelegate> delegate_;
};

}  // namespace qb
