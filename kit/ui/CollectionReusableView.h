#pragma once

#include <string>

#include "kit/ui/View.h"

namespace kit {

// A view that a collection view hands out again under its reuse identifier: its cells and its
// supplementary views (section headers and footers).
class CollectionReusableView : public View {
public:
    using View::View;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // The collection view names a view it made from a registered factory.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // Called before the collection view hands the view out again.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

// One item of a collection view. Pages put their views into the cell (or its contentView).
class CollectionViewCell : public CollectionReusableView {
public:
    CollectionViewCell();
    explicit CollectionViewCell(const Rect& frame);

    const std::shared_ptr<View>& contentView() const { return contentView_; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    // Clears selection and highlight.
    void prepareForReuse() override;

private:
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace kit
