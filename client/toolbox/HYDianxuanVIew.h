#pragma once

#include <functional>
#include <memory>

#include "kit/ui/ImageView.h"
#include "kit/ui/View.h"

namespace qb {

// A tick-mark toggle: a 20 x 20 picture centred in the view, off at first. A tap toggles it and
// tells the block the new state; setting the state in code tells nobody.
class HYDianxuanVIew : public kit::View {
public:
    static constexpr const char* kOffImage = "点选－nor.png";
    static constexpr const char* kOnImage = "点选－pre.png";
    static constexpr double kImageSide = 20;

    explicit HYDianxuanVIew(const kit::Rect& frame = {});

    std::function<void(bool isDianxuan)> block;

    void dianxuan();
    void notDianxuan();
    void setIsDIanxuan(bool isDianxuan);
    bool isDIanxuan() const { return isDianxuan_; }

    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    void layoutSubviews() override;

private:
    void show(bool isDianxuan);

    std::shared_ptr<kit::ImageView> imageView_;
    bool isDianxuan_ = false;
};

}  // namespace qb
