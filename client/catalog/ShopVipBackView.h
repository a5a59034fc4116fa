#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/catalog/SonVIpBu.h"
#include "kit/ui/View.h"

namespace qb {

// The kind switch over the shop list: "VIP店铺", "普通店铺" and "代售点" as pill buttons, one of them
// on. Block hears the index of a button that becomes selected, by a tap or by setIndex.
class ShopVipBackView : public kit::View {
public:
    using IndexBlock = std::function<void(int index)>;

    static constexpr double kHeight = 50;
    static constexpr int kFirstTag = 100;
    static constexpr int kButtonCount = 3;

    // The frame is always the screen's width and 50 high at the origin.
    static std::shared_ptr<ShopVipBackView> initWithFrame(const kit::Rect& ignored = {});
    ShopVipBackView();

    void buEvent(SonVIpBu& button);
    void setIndex(int index);

    const std::shared_ptr<SonVIpBu>& selectBu() const { return selectBu_; }
    void setSelectBu(std::shared_ptr<SonVIpBu> button) { selectBu_ = std::move(button); }
    const IndexBlock& Block() const { return block_; }
    void setBlock(IndexBlock block) { block_ = std::move(block); }
    const std::shared_ptr<SonVIpBu>& button(int index) const { return buttons_.at(std::size_t(index)); }

private:
    void build();

    std::shared_ptr<SonVIpBu> selectBu_;
    IndexBlock block_;
    std::vector<std::shared_ptr<SonVIpBu>> buttons_;
};

}  // namespace qb
