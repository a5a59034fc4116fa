#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace kit {

// Where the built-in labels go: title alone; title over subtitle; title left and detail right
// (grey); a small blue caption left of the detail.
enum class TableViewCellStyle { Default, Subtitle, Value1, Value2 };
enum class TableViewCellAccessory { None, DisclosureIndicator, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// One row of a table. Pages put their views into contentView; the built-in labels and image view
// serve the plain styles. Cells are reused: a table hands a cell back out under its reuse
// identifier after prepareForReuse.
class TableViewCell : public View {
public:
    static constexpr double kDefaultHeight = 44;
    static constexpr double kDeleteButtonWidth = 74;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = {});

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // The table names a cell it made from a registered factory.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // Null in the default style, which has no detail.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    TableViewCellAccessory accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessory type);
    // A view of the page's own in the accessory's place; it wins over the accessory type.
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);

    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& inset);
    // Set by the table: whether the line under the cell shows, and its colour.
    void setSeparator(bool shown, const Color& color);
    bool isSeparatorShown() const { return separatorShown_; }

    // The swipe's delete button: the content slides left and the button shows at the right edge.
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();
    bool isShowingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return deleteButton_; }

    // Called before the table hands the cell out again: clears selection, highlight and swipe.
    virtual void prepareForReuse();

    void layoutSubviews() override;

private:
    std::shared_ptr<View> accessoryShown() const;
    void updateSelectionLook();
    void layoutLabels(const Rect& area);

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessory accessoryType_ = TableViewCellAccessory::None;
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> builtInAccessory_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    std::shared_ptr<View> selectedBackgroundView_;
    std::shared_ptr<View> separator_;
    std::shared_ptr<Button> deleteButton_;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool separatorShown_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace kit
