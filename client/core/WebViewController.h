#pragma once

#include <memory>
#include <string>

#include "client/catalog/BannerModel.h"
#include "client/core/StandInPage.h"

namespace qb {

// The activity page of an advert.
class WebViewController : public StandInPage {
public:
    WebViewController() : StandInPage("活动") {}
    const std::shared_ptr<BannerModel>& model() const { return model_; }
    void setModel(std::shared_ptr<BannerModel> advert) { model_ = std::move(advert); }
    const std::string& myTitle() const { return myTitle_; }
    void setMyTitle(std::string title) { myTitle_ = std::move(title); }
    bool isShowTabBar() const { return isShowTabBar_; }
    void setIsShowTabBar(bool show) { isShowTabBar_ = show; }

private:
    std::shared_ptr<BannerModel> model_;
    std::string myTitle_;
    bool isShowTabBar_ = false;
};

}  // namespace qb
