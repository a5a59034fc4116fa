/*
 * Turns per-section item sizes and header and footer heights into absolute frames, then answers
 * rect, item and supplementary-view queries from the stored result. The pure function
 * layOutWaterfall does the geometry, using per-column bottoms in layOutItems. WaterfallLayout
 * keeps the metrics and the last computed frames: each setter edits the metrics and invalidates
 * the layout. prepare asks the delegate for sizes and recomputes the frames, and the query methods
 * only read those frames until the next prepare.
 */
#include "kit/ui/WaterfallLayout.h"

#include <algorithm>

#include "kit/ui/CollectionView.h"

namespace kit {

namespace {

// A count below 1 is treated as one column, and the result is clamped at 0 for narrow widths.
// Example: width 320, insets 10 and 10, 2 columns and spacing 10 give a room of 290, so each
// column is 145 wide.
double columnWidth(const WaterfallMetrics& metrics, double width) {
    int columns = std::max(1, metrics.columnCount);
    double room = width - metrics.sectionInset.left - metrics.sectionInset.right -
                  metrics.columnSpacing * double(columns - 1);
    return std::max(0.0, room / double(columns));
}

double scaledHeight(Size size, double width) {
    return size.width > 0 ? size.height * width / size.width : 0;
}

// Lays one section's items into the columns, all starting at `top`; answers the frames and the
// bottom of the longest column (the top when there are no items).
std::vector<Rect> layOutItems(const WaterfallMetrics& metrics, double width, const std::vector<Size>& sizes,
                              double top, double& bottom) {
    double itemWidth = columnWidth(metrics, width);
    // Each entry is the next free y of one column, and every column starts at `top`.
    std::vector<double> columns(std::size_t(std::max(1, metrics.columnCount)), top);
    std::vector<Rect> frames;
    for (Size size : sizes) {
        auto shortest = std::min_element(columns.begin(), columns.end());  // first of equals: leftmost
        // The column index is a double so that the x offset below can be computed directly.
        auto column = double(shortest - columns.begin());
        double x = metrics.sectionInset.left + column * (itemWidth + metrics.columnSpacing);
        frames.emplace_back(x, *shortest, itemWidth, scaledHeight(size, itemWidth));
        *shortest = frames.back().maxY() + metrics.itemSpacing;
    }
    // Each placed item leaves one itemSpacing below its column, so that trailing gap is subtracted
    // from the longest column.
    bottom = sizes.empty() ? top : *std::max_element(columns.begin(), columns.end()) - metrics.itemSpacing;
    return frames;
}

// Zero-size frames, such as a header or footer of height 0, are never reported, even when they lie
// inside the rect.
bool shows(const Rect& frame, const Rect& rect) {
    return !frame.isEmpty() && frame.intersects(rect);
}

}  // namespace

WaterfallFrames layOutWaterfall(const WaterfallMetrics& metrics, double width,
                                const std::vector<WaterfallSection>& sections) {
    WaterfallFrames frames;
    double y = 0;
    for (const auto& section : sections) {
        // Headers and footers start at x 0 and span the full width, ignoring the section insets.
        frames.headers.emplace_back(0, y, width, section.headerHeight);
        double bottom = 0;
        frames.items.push_back(layOutItems(metrics, width, section.itemSizes,
                                           y + section.headerHeight + metrics.sectionInset.top, bottom));
        bottom += metrics.sectionInset.bottom;
        frames.footers.emplace_back(0, bottom, width, section.footerHeight);
        // The next section begins directly below this footer.
        y = bottom + section.footerHeight;
    }
    frames.contentSize = {width, y};
    return frames;
}

void WaterfallLayout::setDelegate(std::weak_ptr<WaterfallLayoutDelegate> delegate) {
    delegate_ = std::move(delegate);
    invalidateLayout();
}

void WaterfallLayout::setColumnCount(int count) {
    // Clamped so that the column count stored in the metrics is never below 1.
    change([count](WaterfallMetrics& metrics) { metrics.columnCount = std::max(1, count); });
}

void WaterfallLayout::setColumnSpacing(double spacing) {
    change([spacing](WaterfallMetrics& metrics) { metrics.columnSpacing = spacing; });
}

void WaterfallLayout::setItemSpacing(double spacing) {
    change([spacing](WaterfallMetrics& metrics) { metrics.itemSpacing = spacing; });
}

void WaterfallLayout::setSectionInset(const EdgeInsets& inset) {
    change([inset](WaterfallMetrics& metrics) { metrics.sectionInset = inset; });
}

// Every metric setter goes through here, so any edit invalidates the layout and the next prepare
// recomputes the frames.
void WaterfallLayout::change(const std::function<void(WaterfallMetrics&)>& edit) {
    edit(metrics_);
    invalidateLayout();
}

void WaterfallLayout::prepare(CollectionView& collectionView) {
    // If the delegate is gone, every section keeps zero items and zero-height headers and footers.
    // The section count is still taken from the collection view, so the per-section vectors stay
    // aligned with it.
    auto delegate = delegate_.lock();
    std::vector<WaterfallSection> sections(std::size_t(collectionView.numberOfSections()));
    for (int section = 0; section < int(sections.size()); ++section) {
        auto& wanted = sections[std::size_t(section)];
        int items = collectionView.numberOfItems(section);
        if (!delegate) continue;
        for (int item = 0; item < items; ++item)
            wanted.itemSizes.push_back(delegate->sizeForItem(collectionView, {section, item}));
        // Negative header and footer heights are clamped to 0.
        wanted.headerHeight = std::max(0.0, delegate->heightForHeader(collectionView, section));
        wanted.footerHeight = std::max(0.0, delegate->heightForFooter(collectionView, section));
    }
    frames_ = layOutWaterfall(metrics_, collectionView.bounds().width(), sections);
}

// Within each section, results come in order: header, items, footer. Headers and footers use row
// 0, and items use the empty kind.
std::vector<LayoutAttributes> WaterfallLayout::attributesInRect(const Rect& rect) const {
    std::vector<LayoutAttributes> found;
    for (int section = 0; section < int(frames_.items.size()); ++section) {
        auto at = std::size_t(section);
        if (shows(frames_.headers[at], rect))
            found.push_back({kHeaderKind, {section, 0}, frames_.headers[at]});
        const auto& items = frames_.items[at];
        for (int item = 0; item < int(items.size()); ++item)
            if (shows(items[std::size_t(item)], rect))
                found.push_back({"", {section, item}, items[std::size_t(item)]});
        if (shows(frames_.footers[at], rect))
            found.push_back({kFooterKind, {section, 0}, frames_.footers[at]});
    }
    return found;
}

std::optional<Rect> WaterfallLayout::frameForItem(IndexPath indexPath) const {
    // Out-of-range sections or rows, including any query made before the first prepare, yield
    // nothing.
    if (indexPath.section < 0 || indexPath.section >= int(frames_.items.size())) return {};
    const auto& items = frames_.items[std::size_t(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= int(items.size())) return {};
    return items[std::size_t(indexPath.row)];
}

std::optional<Rect> WaterfallLayout::frameForSupplementaryView(const std::string& kind,
                                                               IndexPath indexPath) const {
    // The row is ignored because each section has exactly one header and one footer. An unknown
    // kind yields nothing.
    if (indexPath.section < 0 || indexPath.section >= int(frames_.headers.size())) return {};
    auto at = std::size_t(indexPath.section);
    if (kind == kHeaderKind) return frames_.headers[at];
    if (kind == kFooterKind) return frames_.footers[at];
    return {};
}

}  // namespace kit
