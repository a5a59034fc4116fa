#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/ui/CollectionViewLayout.h"

namespace kit {

// The room a waterfall section asks for: item sizes (scaled to the column width) and the heights
// of its header and footer.
struct WaterfallSection {
    std::vector<Size> itemSizes;
    double headerHeight = 0;
    double footerHeight = 0;
};

struct WaterfallMetrics {
    int columnCount = 2;
    double columnSpacing = 10;
    // Between two items of one column.
    double itemSpacing = 10;
    EdgeInsets sectionInset;
};

// The frames of a waterfall: per section its items, header and footer (headers and footers span
// the whole width), and the content size.
struct WaterfallFrames {
    std::vector<std::vector<Rect>> items;
    std::vector<Rect> headers;
    std::vector<Rect> footers;
    Size contentSize;
};

// Columns of equal width within the section insets. Each section starts below the previous one:
// its header, the top inset, the items (each to the shortest column, ties to the leftmost, its
// height scaled to the column width), the bottom inset below the longest column, its footer.
WaterfallFrames layOutWaterfall(const WaterfallMetrics& metrics, double width,
                                const std::vector<WaterfallSection>& sections);

// What a waterfall layout asks the page about its sections.
class WaterfallLayoutDelegate {
public:
    virtual ~WaterfallLayoutDelegate() = default;
    // The item's size in any unit: the layout keeps its proportions at the column width.
    virtual Size sizeForItem(CollectionView&, IndexPath) = 0;
    virtual double heightForHeader(CollectionView&, int /*section*/) { return 0; }
    virtual double heightForFooter(CollectionView&, int /*section*/) { return 0; }
};

// A collection view layout of columns in which items of different heights fall into the
// shortest column, with a header and a footer per section.
class WaterfallLayout : public CollectionViewLayout {
public:
    // The supplementary view kinds of the section headers and footers.
    static constexpr const char* kHeaderKind = "WaterfallHeader";
    static constexpr const char* kFooterKind = "WaterfallFooter";

    std::shared_ptr<WaterfallLayoutDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WaterfallLayoutDelegate> delegate);

    const WaterfallMetrics& metrics() const { return metrics_; }
    void setColumnCount(int count);
    void setColumnSpacing(double spacing);
    void setItemSpacing(double spacing);
    void setSectionInset(const EdgeInsets& inset);

    void prepare(CollectionView& collectionView) override;
    Size contentSize() const override { return frames_.contentSize; }
    std::vector<LayoutAttributes> attributesInRect(const Rect& rect) const override;
    std::optional<Rect> frameForItem(IndexPath indexPath) const override;
    std::optional<Rect> frameForSupplementaryView(const std::string& kind,
                                                  IndexPath indexPath) const override;

private:
    void change(const std::function<void(WaterfallMetrics&)>& edit);

    std::weak_ptr<WaterfallLayoutDelegate> delegate_;
    WaterfallMetrics metrics_;
    WaterfallFrames frames_;
};

}  // namespace kit
