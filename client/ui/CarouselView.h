#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Object.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"

namespace qb {

// One advert of the carousel: its picture address, its link and the record it came from.
struct CarouselItem {
    std::string pic;
    std::string url;
    std::shared_ptr<kit::Object> model;
};

using CarouselTapBlock = std::function<void(const std::shared_ptr<kit::Object>& item)>;

// The endless advert carousel: one page per item plus a copy of the first at the end, so that
// sliding on from the last item lands on the first without a jump. It advances every 5 s while
// started (not while the customer drags) and hands a tapped item with a link to its block.
class CarouselView : public kit::ScrollView, public kit::ScrollViewDelegate {
public:
    static constexpr double kInterval = 5.0;
    static constexpr int kFirstPageTag = 100;

    // Full screen width, 140 high (168 on a 1242 x 2208 pixel screen), at the top left.
    CarouselView();
    // The way to make one: the carousel is its own scroll delegate.
    static std::shared_ptr<CarouselView> initWithFrame(const kit::Rect& ignored);

    // Builds the pages. The page control goes into the carousel's superview when it has one.
    void setData(std::vector<CarouselItem> items);
    // Any records with `pic` and `url` fields: texts, or values that know whether the server sent
    // a text (a link sent as a number or a boolean is no link).
    template <typename Model>
    void setData(const std::vector<std::shared_ptr<Model>>& models) {
        std::vector<CarouselItem> items;
        items.reserve(models.size());
        for (auto& model : models) items.push_back({itemText(model->pic), itemText(model->url), model});
        setData(std::move(items));
    }
    const std::vector<CarouselItem>& dataArray() const { return dataArray_; }

    void startAnimation();
    void stopAnnimation();
    bool isAnimating() const { return time_ != 0; }

    void setBlock(CarouselTapBlock block) { block_ = std::move(block); }
    const std::shared_ptr<kit::PageControl>& pageControl() const { return pageControl_; }

    void didScroll(kit::ScrollView&) override;
    void didEndScrollingAnimation(kit::ScrollView&) override;
    void didMoveToSuperview() override;

private:
    static std::string itemText(const std::string& text) { return text; }
    template <typename Value>
    requires requires(const Value& value) { value.isNonEmptyText(); }
    static std::string itemText(const Value& value) {
        return value.isNonEmptyText() ? value.text : std::string();
    }

    int pageCount() const { return int(dataArray_.size()); }
    double pageWidth() const { return bounds().width(); }
    void tick();
    void tapEvent(int tag);
    void placePageControl();

    std::vector<CarouselItem> dataArray_;
    kit::TimerId time_ = 0;
    CarouselTapBlock block_;
    std::shared_ptr<kit::PageControl> pageControl_;
};

}  // namespace qb
