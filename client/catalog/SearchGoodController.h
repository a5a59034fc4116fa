#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalog/FallCellDelegate.h"
#include "client/catalog/GoodDetailDelegate.h"
#include "client/catalog/Goods.h"
#include "client/catalog/SearchGoodCellDelegate.h"
#include "client/core/BaseViewController.h"
#include "kit/ui/CollectionView.h"
#include "kit/ui/WaterfallLayout.h"

namespace qb {

class ShopCarView;
class TopButton;

// The goods found by name in the shops near the customer (api::kShopSearchGoods), as a two-column
// grid of tiles under a top bar of the page's own. Each tile names its shop, which it opens; the
// cart bar stays hidden. The in-shop search derives from it and searches a shop page's goods instead.
class SearchGoodController : public BaseViewController,
                             public FallCellDelegate,
                             public SearchGoodCellDelegate,
                             public GoodDetailDelegate,
                             public kit::CollectionViewDataSource,
                             public kit::CollectionViewDelegate,
                             public kit::WaterfallLayoutDelegate {
public:
    static constexpr const char* kNothingFoundImage = "未找到您要的商品";
    static constexpr double kHeadHeight = 64;
    static constexpr double kFadeInSeconds = 0.5;

    SearchGoodController();
    ~SearchGoodController() override;

    const std::string& searchString() const { return searchString_; }
    void setSearchString(std::string text) { searchString_ = std::move(text); }

    // Runs the search once; the answer builds the results or the nothing-found view.
    virtual void request();
    // The server's answer: a list becomes the results (an empty one an empty grid), anything else
    // the nothing-found view.
    using FoundGoods = std::optional<std::vector<std::shared_ptr<Goods>>>;
    void searchAnswered(const FoundGoods& found);

    // The no-network overlay's reload runs the search again.
    void requestData() override { request(); }
    // Results: the grid fading in, the cart bar (hidden here) and the scroll-to-top button.
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): a view of its own, not an override of createView
    void createViewQ();
    // Nothing found: the picture that says so, under the top bar.
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): a view of its own, not an override of createView
    void createViewW();
    // The page's own bar: picture, title and back button.
    void createHead();

    void addGood(const std::shared_ptr<Goods>& good,
                 const std::shared_ptr<kit::ImageView>& andImageView) override;
    void showGoodDetail(const std::shared_ptr<Goods>& good) override;
    void toShopDetail(const std::shared_ptr<Goods>& good) override;
    // The goods page's report: the cart bar's labels take the texts as they are.
    void didSelelCount(const std::string& count, const std::string& andPrice) override;
    virtual void toShopCar();
    void back() override;

    // The grid.
    int numberOfItems(kit::CollectionView&, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItem(kit::CollectionView& grid,
                                                         kit::IndexPath indexPath) override;
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElement(
        kit::CollectionView& grid, const std::string& kind, kit::IndexPath indexPath) override;
    kit::Size sizeForItem(kit::CollectionView&, kit::IndexPath) override;
    double heightForHeader(kit::CollectionView&, int section) override;
    void didScroll(kit::ScrollView& scroll) override;

    const std::vector<std::shared_ptr<Goods>>& dataArray() const { return dataArray_; }
    // Hidden on this page; shown by the in-shop search.
    const std::shared_ptr<ShopCarView>& shopCarView() const { return shopCarView_; }
    // None until results are shown.
    const std::shared_ptr<kit::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<TopButton>& topButton() const { return topButton_; }
    // None unless nothing was found.
    const std::shared_ptr<kit::ImageView>& nothingFoundView() const { return nothingFoundView_; }
    // None until the page's view loads.
    const std::shared_ptr<kit::ImageView>& headView() const { return headView_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Shows `found` as results, or the nothing-found view when there are none.
    void show(std::vector<std::shared_ptr<Goods>> found);
    void showNothingFound();
    // The tile's extra height under its square picture: with or without the shop strip.
    virtual double tileExtraHeight() const;

private:
    void linkCartBar();
    void createGrid();
    void removeResults();

    std::string searchString_;
    std::vector<std::shared_ptr<Goods>> dataArray_;
    std::shared_ptr<ShopCarView> shopCarView_;
    std::shared_ptr<kit::CollectionView> collectionView_;
    std::shared_ptr<TopButton> topButton_;
    std::shared_ptr<kit::ImageView> nothingFoundView_;
    std::shared_ptr<kit::ImageView> headView_;
};

}  // namespace qb
