#pragma once

#include <memory>
#include <string>

#include "client/catalog/GoodDetailDelegate.h"
#include "client/catalog/Goods.h"
#include "client/core/StandInPage.h"

namespace qb {

// The web page of one goods item, opened with the item and the page's address.
class GoodDetailController : public StandInPage {
public:
    GoodDetailController() : StandInPage("商品详情") {}
    const std::shared_ptr<Goods>& good() const { return good_; }
    void setGood(std::shared_ptr<Goods> good) { good_ = std::move(good); }
    const std::string& urlString() const { return urlString_; }
    void setUrlString(std::string address) { urlString_ = std::move(address); }
    std::shared_ptr<GoodDetailDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodDetailDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::shared_ptr<Goods> good_;
    std::string urlString_;
    std::weak_ptr<GoodDetailDelegate> delegate_;
};

}  // namespace qb
