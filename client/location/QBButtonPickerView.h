#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/base/Object.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"

namespace qb {

// A grid of text buttons, three to a row, one per city or area record (its name is the title).
class QBButtonPickerView : public kit::View {
public:
    using ButtonBlock = std::function<void(int index)>;
    using Records = std::vector<std::shared_ptr<kit::Object>>;

    static constexpr double kButtonHeight = 34;
    static constexpr double kSideMargin = 16;
    static constexpr double kTopMargin = 12;

    QBButtonPickerView();
    // Type 0: the grid sets its own height to fullHeight; any other type leaves it to the owner.
    static std::shared_ptr<QBButtonPickerView> initWithType(unsigned type, Records dataArray);

    // Shows another list, reusing the buttons already made (extra ones are hidden).
    void qb_layoutWithDataArray(Records dataArray);
    void qb_buttonClicked(ButtonBlock block) { buttonBlock_ = std::move(block); }
    // True taps the first button, when there is one.
    void setDefaultSelected(bool selected);
    bool defaultSelected() const { return defaultSelected_; }
    // When set, a tapped button is coloured as selected and the others are reset.
    bool highlighted = false;

    unsigned type() const { return type_; }
    double fullHeight() const { return fullHeight_; }
    const Records& dataArray() const { return dataArray_; }
    // The button of a record, or null.
    std::shared_ptr<kit::Button> buttonAt(int index) const;

    void layoutSubviews() override;

private:
    void configPropertyWhenInitialize();
    void calculateViewHeight();
    void createButtons();
    std::shared_ptr<kit::Button> makeButton(int index);
    void buttonClick(kit::Button& button);

    bool defaultSelected_ = false;
    unsigned type_ = 0;
    double fullHeight_ = 0;
    Records dataArray_;
    ButtonBlock buttonBlock_;
};

}  // namespace qb
