/*
 * Keeps one button per record and finds it again by its tag, so a new list reuses the existing
 * buttons and makes only the missing ones. Each setup works out the height for type 0, retitles
 * the buttons and asks for layout. layoutSubviews places every subview by its tag in three columns
 * and hides those past the list. A tap can recolour the buttons and passes the tapped index to the
 * block.
 */
#include "client/location/QBButtonPickerView.h"

#include "client/location/AreaListModel.h"
#include "client/location/CityListModel.h"
#include "kit/gfx/Font.h"

namespace qb {

namespace {

const kit::Color kBackground = kit::Color::rgb255(242, 242, 242);
const kit::Color kSelected = kit::Color::rgb255(254, 199, 43);
constexpr int kColumns = 3;
constexpr double kRowPitch = QBButtonPickerView::kButtonHeight + QBButtonPickerView::kTopMargin;

// A record that is neither a city nor an area gets an empty title.
std::string titleOf(const std::shared_ptr<kit::Object>& record) {
    if (auto city = std::dynamic_pointer_cast<CityListModel>(record)) return city->city_name();
    if (auto area = std::dynamic_pointer_cast<AreaListModel>(record)) return area->area_name;
    return {};
}

}  // namespace

QBButtonPickerView::QBButtonPickerView() {
    setBackgroundColor(kBackground);
}

std::shared_ptr<QBButtonPickerView> QBButtonPickerView::initWithType(unsigned type, Records dataArray) {
    auto grid = std::make_shared<QBButtonPickerView>();
    grid->type_ = type;
    grid->dataArray_ = std::move(dataArray);
    grid->configPropertyWhenInitialize();
    return grid;
}

void QBButtonPickerView::qb_layoutWithDataArray(Records dataArray) {
    dataArray_ = std::move(dataArray);
    configPropertyWhenInitialize();
}

void QBButtonPickerView::configPropertyWhenInitialize() {
    calculateViewHeight();
    createButtons();
    setNeedsLayout();
}

void QBButtonPickerView::calculateViewHeight() {
    if (type_ != 0) return;
    // Rows round up: 7 records give 3 rows, so the height is 3 × 46 + 12 = 150.
    auto rows = (dataArray_.size() + kColumns - 1) / kColumns;
    fullHeight_ = double(rows) * kRowPitch + kTopMargin;
    auto frame = this->frame();
    frame.size.height = fullHeight_;
    setFrame(frame);
}

// Searches the subviews by tag, where each button's tag is its record index; the first matching
// button wins.
std::shared_ptr<kit::Button> QBButtonPickerView::buttonAt(int index) const {
    for (auto& view : subviews())
        if (view->tag() == index)
            if (auto button = std::dynamic_pointer_cast<kit::Button>(view)) return button;
    return nullptr;
}

void QBButtonPickerView::createButtons() {
    for (int i = 0; i < int(dataArray_.size()); ++i) {
        auto button = buttonAt(i);
        // Buttons are never removed, so a shorter list leaves extra buttons behind, and
        // layoutSubviews hides them.
        if (!button) button = makeButton(i);
        button->setBackgroundColor(kit::Color::whiteColor());
        button->setTitle(titleOf(dataArray_[i]));
    }
}

std::shared_ptr<kit::Button> QBButtonPickerView::makeButton(int index) {
    auto button = std::make_shared<kit::Button>(kit::ButtonType::Custom);
    button->setTag(index);
    button->layer().borderWidth = 1;
    button->layer().borderColor = kit::Color::rgb255(220, 220, 220);
    button->setTitleColor(kit::Color::rgb255(50, 50, 50));
    button->setTitleFont(kit::Font::systemFont(14));
    button->titleLabel().setNumberOfLines(2);
    button->setExclusiveTouch(true);
    kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                   [this](kit::Button& control) { buttonClick(control); });
    addSubview(button);
    return button;
}

void QBButtonPickerView::layoutSubviews() {
    // Four margins share the width with three columns: at 375 points each button is (375 − 64) / 3
    // ≈ 103.7 wide.
    double width = (bounds().size.width - 4 * kSideMargin) / kColumns;
    for (auto& view : subviews()) {
        int i = view->tag();
        int column = i % kColumns, row = i / kColumns;
        // Index 4 falls in column 1, row 1: x = 103.7 + 32 ≈ 135.7 and y = 34 + 24 = 58.
        view->setFrame({column * width + (column + 1) * kSideMargin,
                        row * kButtonHeight + (row + 1) * kTopMargin, width, kButtonHeight});
        view->setHidden(i >= int(dataArray_.size()));
    }
}

void QBButtonPickerView::setDefaultSelected(bool selected) {
    defaultSelected_ = selected;
    if (!selected || dataArray_.empty()) return;
    // Selecting runs the first button through the same path as a touch, so the block hears index 0
    // and, when highlighted is set, the button shows as selected.
    if (auto first = buttonAt(0)) buttonClick(*first);
}

void QBButtonPickerView::buttonClick(kit::Button& button) {
    // Colours change only when highlighted is set: the tapped button gets the selected colour and
    // every other subview turns white.
    if (highlighted)
        for (auto& view : subviews())
            view->setBackgroundColor(view.get() == &button ? kSelected : kit::Color::whiteColor());
    if (buttonBlock_) buttonBlock_(button.tag());
}

}  // namespace qb
