/*
 * Builds the address form view. Small helpers make the labels, text fields, divider strips, clear
 * cover buttons and the locate button. The constructor puts all of them except the save button on
 * a white panel and the save button on the view itself. layoutSubviews places everything in fixed
 * rows sized from the view's width.
 */
#include "client/location/AddressEditView.h"

#include "client/location/AddressLook.h"
#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"

namespace qb {

namespace {

// Fields start at kLabelX + kLabelWidth = 90 points from the left edge.
constexpr double kLabelX = 15;
constexpr double kLabelWidth = 75;
// Each row is 40 high, and 5-point grey strips separate the groups, giving row tops of 0, 45, 85,
// 130 and 175.
constexpr double kRowHeight = 40;
// The locate button takes this width at the right of the street row, and the street, name and
// phone fields are narrowed by it.
constexpr double kLocateWidth = 50;
constexpr double kFontSize = 14;

// Every label shares the 14-point system font and black text; the detail row's label is given
// empty text.
std::shared_ptr<kit::Label> rowLabel(const char* text) {
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(kit::Font::systemFont(kFontSize));
    label->setTextColor(kit::Color::black());
    return label;
}

// The return key differs per field: Search on the street field, Done on detail, name and phone,
// Default on city.
std::shared_ptr<kit::TextField> rowField(const char* placeholder, kit::ReturnKeyType returnKey) {
    auto field = std::make_shared<kit::TextField>();
    field->setPlaceholder(placeholder);
    field->setFont(kit::Font::systemFont(kFontSize));
    field->setReturnKeyType(returnKey);
    return field;
}

std::shared_ptr<kit::View> strip(const kit::Color& color) {
    auto line = std::make_shared<kit::View>();
    line->setBackgroundColor(color);
    return line;
}

// A clear button that layoutSubviews lays exactly over a field, so a tap reaches the button rather
// than the field under it.
std::shared_ptr<kit::Button> coverButton() {
    auto button = std::make_shared<kit::Button>();
    button->setBackgroundColor(kit::Color::clear());
    return button;
}

// The picture above the text "定位当前位置", which shrinks to the button's width.
std::shared_ptr<kit::Button> makeLocationButton() {
    auto button = std::make_shared<kit::Button>();
    auto picture = std::make_shared<kit::ImageView>(packageImage("location_blue"));
    picture->setContentMode(kit::ContentMode::Center);
    picture->setFrame({0, 2, kLocateWidth, 20});
    // The text sits 2 points in on each side, under the 20-point picture, and may shrink to half
    // its 10-point size to fit the width.
    auto text = std::make_shared<kit::Label>(kit::Rect{2, 22, kLocateWidth - 4, 16});
    text->setText("定位当前位置");
    text->setTextColor(kit::Color::black());
    text->setFont(kit::Font::systemFont(10));
    text->setTextAlignment(kit::TextAlignment::Center);
    text->setAdjustsFontSizeToFitWidth(true);
    text->setMinimumScaleFactor(0.5);
    // Both parts ignore touches, so a tap anywhere on them reaches the button.
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{picture, text}) {
        view->setUserInteractionEnabled(false);
        button->addSubview(view);
    }
    return button;
}

}  // namespace

AddressEditView::AddressEditView() {
    // The page grey shows wherever the white panel does not, such as around the save button below
    // it.
    setBackgroundColor(AddressLook::pageGrey());
    backgroundView = std::make_shared<kit::View>();
    backgroundView->setBackgroundColor(kit::Color::whiteColor());
    addSubview(backgroundView);

    cityLabel = rowLabel("所在城市:");
    addressLabel = rowLabel("收货地址:");
    detailAddressLabel = rowLabel("");
    nameLabel = rowLabel("收货姓名:");
    phoneLabel = rowLabel("收货电话:");
    cityTextField = rowField("请选择城市", kit::ReturnKeyType::Default);
    addressTextField = rowField("写字楼、小区、学校、街道", kit::ReturnKeyType::Search);
    detailAddressTexiField = rowField("楼层、门牌号", kit::ReturnKeyType::Done);
    nameTextField = rowField("请输入您的收货姓名", kit::ReturnKeyType::Done);
    phoneTextField = rowField("请输入您的收货电话", kit::ReturnKeyType::Done);
    phoneTextField->setKeyboardType(kit::KeyboardType::NumberPad);
    line1 = strip(AddressLook::pageGrey());
    // line2 is the thin grey rule between street and detail; the other three are 5-point page-grey
    // gaps between groups.
    line2 = strip(kit::Color::rgb255(216, 216, 216));
    line3 = strip(AddressLook::pageGrey());
    line4 = strip(AddressLook::pageGrey());
    arrowImage = std::make_shared<kit::ImageView>(packageImage("me_arrow"));
    cityButton = coverButton();
    addressButton = coverButton();

    locationButton = makeLocationButton();

    saveButton = std::make_shared<kit::Button>();
    saveButton->setBackgroundColor(AddressLook::gold());
    saveButton->setTitle("保存");
    saveButton->setTitleColor(kit::Color::whiteColor());
    setCornerRadius(*saveButton, 4);

    // Every view but saveButton goes on the panel, whose fixed height ends above the save button.
    for (auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             cityLabel, addressLabel, detailAddressLabel, nameLabel, phoneLabel, cityTextField,
             addressTextField, detailAddressTexiField, nameTextField, phoneTextField, line1, line2, line3,
             line4, arrowImage, cityButton, addressButton, locationButton})
        backgroundView->addSubview(view);
    addSubview(saveButton);
}

void AddressEditView::layoutSubviews() {
    double width = bounds().size.width;
    double fieldX = kLabelX + kLabelWidth;
    // With a 375-point width, fields start at 90, wide fields are 285 points and narrow ones 235.
    double wide = width - fieldX, narrow = wide - kLocateWidth;
    // kPanelHeight = 215 ends exactly at the bottom of the phone row (175 + 40).
    backgroundView->setFrame({0, 0, width, kPanelHeight});

    cityLabel->setFrame({kLabelX, 0, kLabelWidth, kRowHeight});
    cityTextField->setFrame({fieldX, 0, wide, kRowHeight});
    // The cover copies the field's frame only after the field is placed, so the two always match;
    // the street row keeps the same order.
    cityButton->setFrame(cityTextField->frame());
    // The arrow sits 34 points from the right edge and is centred in the 40-point city row (8 + 24
    // + 8).
    arrowImage->setFrame({width - 34, 8, 24, 24});
    line1->setFrame({0, 40, width, 5});

    addressLabel->setFrame({kLabelX, 45, kLabelWidth, kRowHeight});
    addressTextField->setFrame({fieldX, 45, narrow, kRowHeight});
    addressButton->setFrame(addressTextField->frame());
    locationButton->setFrame({width - kLocateWidth, 45, kLocateWidth, kRowHeight});
    // The rule lies in the half point just above the detail row (84.5 to 85) and spans only the
    // narrow street width.
    line2->setFrame({fieldX, 84.5, narrow, 0.5});

    detailAddressLabel->setFrame({kLabelX, 85, kLabelWidth, kRowHeight});
    detailAddressTexiField->setFrame({fieldX, 85, wide, kRowHeight});
    line3->setFrame({0, 125, width, 5});

    nameLabel->setFrame({kLabelX, 130, kLabelWidth, kRowHeight});
    // Name and phone use the narrow width, though no button sits beside them.
    nameTextField->setFrame({fieldX, 130, narrow, kRowHeight});
    line4->setFrame({0, 170, width, 5});

    phoneLabel->setFrame({kLabelX, 175, kLabelWidth, kRowHeight});
    phoneTextField->setFrame({fieldX, 175, narrow, kRowHeight});

    // Save sits 12 points below the panel, inset 15 on both sides.
    saveButton->setFrame({15, kPanelHeight + 12, width - 30, 35});
}

void AddressEditView::touchesEnded(const kit::Touch&) {
    // A touch that ends on the form itself forces editing to end, which drops the keyboard.
    endEditing(EndEditing::Force);
}

}  // namespace qb
