#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/catalog/CartThrow.h"
#include "client/catalog/CategoryModel.h"
#include "client/catalog/FallCellDelegate.h"
#include "client/catalog/ShopBroadcasts.h"
#include "client/catalog/ShopDetailDataManger.h"
#include "client/catalog/locationDelegate.h"
#include "client/core/BaseViewController.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/LoadMoreFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TextField.h"
#include "kit/ui/WaterfallLayout.h"

namespace qb {

class CarouselView;
class DetailSeriView;
class ShopCarView;
class ShopHeadView;
class WaterCateGoryView;

// The page of one shop: promotion carousel, header, series panel and sub-category chips on top of a
// two-column goods grid with a section per sub-category of the current series, the cart bar at the
// bottom and an in-shop search field in the navigation bar. The goods load once the header has its
// promotion answer; every load (opening, login) starts over with a new goods manager.
class ShopDetailController : public BaseViewController,
                             public FallCellDelegate,
                             public locationDelegate,
                             public kit::TextFieldDelegate,
                             public kit::CollectionViewDataSource,
                             public kit::CollectionViewDelegate,
                             public kit::WaterfallLayoutDelegate {
public:
    static constexpr const char* kFirstSeriesId = "1";
    // The series that only shops with the member button open.
    static constexpr int kMemberSeries = 2;
    static constexpr const char* kSearchPlaceholder = "搜索小店内的商品";
    static constexpr const char* kEmptySearchText = "请输入正确的关键字";
    // The tag of every picture copy flying into the cart button.
    static constexpr int kThrownCopyTag = CartThrow::kCopyTag;
    static constexpr int kThrowFrames = 30;
    static constexpr double kRefreshSeconds = 1.0;
    static constexpr double kLoadMoreSeconds = 0.5;
    static constexpr double kCarouselHeight = 128;
    static constexpr double kSectionTitleHeight = 40;
    static constexpr double kLastFooterHeight = 36;
    static constexpr const char* kReleasedLog = "商店详情页面释放了";

    ShopDetailController();
    ~ShopDetailController() override;

    const std::string& shopId() const { return shopId_; }
    void setShopId(std::string shopId) { shopId_ = std::move(shopId); }
    const std::shared_ptr<CategoryModel>& cateModel() const { return cateModel_; }
    void setCateModel(std::shared_ptr<CategoryModel> category) { cateModel_ = std::move(category); }

    // Builds the views at the first call, then loads the goods (the header calls it).
    void requestData() override;
    void setAct() override;
    void locationWith(const std::shared_ptr<ShopInfoModel>& model) override;
    void addGood(const std::shared_ptr<Goods>& good,
                 const std::shared_ptr<kit::ImageView>& andImageView) override;
    void showGoodDetail(const std::shared_ptr<Goods>& good) override;
    void refreshHead();
    void addGoodNotification(const AddGood& added);
    void back() override;

    void toShopCar();
    // Scrolls the grid to the title of section `index`.
    void scroWithIndex(int index);
    // Shows the series `seriesId`, unless it is the member series of a shop without the button.
    void reload(const std::string& seriesId);
    void loadMoreData();
    void search();
    std::optional<bool> textFieldShouldReturn(kit::TextField& field) override;

    // The grid.
    int numberOfSections(kit::CollectionView&) override;
    int numberOfItems(kit::CollectionView&, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& grid,
                                                         kit::IndexPath indexPath) override;
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElement(
        kit::CollectionView& grid, const std::string& kind, kit::IndexPath indexPath) override;
    kit::Size sizeForItem(kit::CollectionView&, kit::IndexPath) override;
    double heightForHeader(kit::CollectionView&, int section) override;
    double heightForFooter(kit::CollectionView&, int section) override;
    void didScroll(kit::ScrollView&) override;

    const std::string& seriesId() const { return seriesId_; }
    const std::shared_ptr<ShopDetailDataManger>& manger() const { return manger_; }
    const std::shared_ptr<CarouselView>& carView() const { return carView_; }
    const std::shared_ptr<ShopHeadView>& headView() const { return headView_; }
    const std::shared_ptr<DetailSeriView>& seriView() const { return seriView_; }
    const std::shared_ptr<WaterCateGoryView>& cateView() const { return cateView_; }
    // None until the first requestData.
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<ShopCarView>& shopCarView() const { return shopCarView_; }
    const std::shared_ptr<kit::TextField>& searchField() const { return searchField_; }
    const std::shared_ptr<kit::RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    const std::shared_ptr<kit::LoadMoreFooter>& loadMoreFooter() const { return loadMoreFooter_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void observe();
    void makeSearchField();
    void buildViews();
    void createGrid();
    void setrefresh();
    void loadGoods();
    void goodsLoaded();
    void throwToCart(const std::shared_ptr<kit::ImageView>& copy);
    // The sub-categories of the current series.
    ShopDetailDataManger::ClassList sections() const;
    // Carousel, header and series panel: where the chip strip starts to stay on top.
    double pinLimit() const;

    std::string shopId_;
    std::shared_ptr<CategoryModel> cateModel_;
    std::string seriesId_ = kFirstSeriesId;
    std::shared_ptr<ShopDetailDataManger> manger_;
    std::shared_ptr<CarouselView> carView_;
    std::shared_ptr<ShopHeadView> headView_;
    std::shared_ptr<DetailSeriView> seriView_;
    std::shared_ptr<WaterCateGoryView> cateView_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    std::shared_ptr<ShopCarView> shopCarView_;
    std::shared_ptr<kit::TextField> searchField_;
    std::shared_ptr<kit::RefreshHeader> refreshHeader_;
    std::shared_ptr<kit::LoadMoreFooter> loadMoreFooter_;
};

}  // namespace qb
