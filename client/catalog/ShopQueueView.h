#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "client/catalog/ShopModel.h"
#include "kit/ui/ScrollView.h"

namespace qb {

// The home page's sideways strip of nearby shops: picture, name and score per tile. A pick-up
// point's tile only says it sells in the store; another shop's tile is handed to the block.
class ShopQueueView : public kit::ScrollView {
public:
    static constexpr double kHeight = 175;
    static constexpr int kFirstTileTag = 100;
    static constexpr const char* kEmptyPicture = "8_02.jpg";
    static constexpr const char* kPickUpOnlyText = "代售点仅支持到店购买";
    using Block = std::function<void(const std::shared_ptr<ShopModel>& shop)>;

    // The frame is ignored: screen wide, kHeight high.
    static std::shared_ptr<ShopQueueView> initWithFrame(const kit::Rect& frame = {});

    void loadData(std::vector<std::shared_ptr<ShopModel>> shops);
    void tapEvent(int tag);

    const std::vector<std::shared_ptr<ShopModel>>& dataArray() const { return dataArray_; }
    void setBlock(Block block) { block_ = std::move(block); }

    ShopQueueView();

private:
    void createViewWith(const std::vector<std::shared_ptr<ShopModel>>& shops);
    std::shared_ptr<kit::View> tileFor(const ShopModel& shop, int index, double width);

    std::vector<std::shared_ptr<ShopModel>> dataArray_;
    Block block_;
};

}  // namespace qb
