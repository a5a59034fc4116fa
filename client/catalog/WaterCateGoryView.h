#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/catalog/ClassModel.h"
#include "client/catalog/VipBu.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/View.h"

namespace qb {

// The sideways strip of sub-category chips under the series panel. A tapped chip is highlighted,
// centred and handed to the block by its index; ResetToZero brings the strip back to its first
// chip as if it had been tapped.
class WaterCateGoryView : public kit::View {
public:
    static constexpr double kHeight = 50;
    static constexpr int kFirstChipTag = 100;
    static constexpr const char* kEmptyTitle = "暂无";
    using Block = std::function<void(int index)>;

    // The frame is ignored: screen wide, kHeight high.
    static std::shared_ptr<WaterCateGoryView> initWithFrame(const kit::Rect& ignored = {});

    // One chip per sub-category, the first highlighted; a lone inert "暂无" chip for none.
    void loadData(const std::vector<std::shared_ptr<ClassModel>>& classes);
    void buEvent(VipBu& chip);
    // Highlights and centres chip `index` without telling the block (the grid is being dragged).
    void setBuHightWithIndex(int index);
    // Scrolls so that the chip sits in the middle of the window, within the strip's content.
    void scroViewWithBU(const VipBu& chip);
    void reset();
    // Keeps the strip in sight while the goods grid scrolls: past `limit` it sits pinned on top of
    // `page` at y 0, short of it back in the grid at `homeY`; exactly at the limit it stays put.
    void followGrid(kit::ScrollView& grid, double limit, kit::View& page, double homeY);

    const std::shared_ptr<kit::ScrollView>& scroView() const { return scroView_; }
    void setBlock(Block block) { block_ = std::move(block); }

    WaterCateGoryView();
    ~WaterCateGoryView() override;

private:
    std::shared_ptr<VipBu> chipWithIndex(int index) const;
    void highlight(const VipBu& chip);

    std::shared_ptr<kit::ScrollView> scroView_;
    Block block_;
};

}  // namespace qb
