/*
 * Builds and lays out the address card row. The constructor makes every subview once.
 * setLayoutWithModel fills the texts and the default marker, and setMainAddress and setCellFirst
 * each lay the row out again at once. layoutSubviews insets a white card 10 below the row top and
 * picks one of two layouts: the address book, with the edit and delete bar along the card's
 * bottom, or a chooser, with that bar hidden and the dot moved onto the card. Edit runs its block
 * directly; delete asks for confirmation first.
 */
#include "client/location/AddressTableViewCell.h"

#include <algorithm>

#include "client/core/Tools.h"
#include "client/location/AddressLook.h"
#include "client/location/AddressManager.h"
#include "client/ui/NibProperty.h"
#include "client/ui/PackageImage.h"
#include "client/ui/PlainLabel.h"
#include "client/ui/SetRect.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

constexpr double kCardTopGap = 10;
constexpr double kNameHeight = 45;
constexpr double kBarHeight = 40;
constexpr double kEditButtonWidth = 75;
// Address text taller than this is cut to it.
constexpr double kMaxAddressHeight = 200;
constexpr double kDot = 20;

}  // namespace

AddressTableViewCell::AddressTableViewCell(std::string reuseIdentifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    // Both the cell and its content view are grey, so the 10-point gap above the card shows grey.
    setBackgroundColor(AddressLook::pageGrey());
    contentView()->setBackgroundColor(AddressLook::pageGrey());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    bgView_ = std::make_shared<kit::View>();
    bgView_->setBackgroundColor(kit::Color::whiteColor());
    contentView()->addSubview(bgView_);
    nameLabel_ = plainLabel(15, kit::Color::black());
    phoneLabel_ = plainLabel(15, kit::Color::black());
    addressLabel_ = plainLabel(14, kit::Color::gray());
    // Zero lines lets the address wrap over as many lines as it needs.
    addressLabel_->setNumberOfLines(0);
    addressLabel_->setLineBreakMode(kit::LineBreakMode::CharWrap);
    for (auto& label : {nameLabel_, phoneLabel_, addressLabel_}) bgView_->addSubview(label);

    editView_ = std::make_shared<kit::View>();
    bgView_->addSubview(editView_);
    editButton_ = makeBarButton(kEditTitle, "address_edit");
    deleteButton_ = makeBarButton(kDeleteTitle, "address_delete");
    // The buttons are the cell's own subviews: they never outlive it.
    editButton_->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
        if (editBlock_) editBlock_();
    });
    deleteButton_->addTarget(kit::ControlEvent::TouchUpInside,
                             [this](kit::Control&) { deleteButtonClick(); });
    lineView_ = std::make_shared<kit::View>();
    lineView_->setBackgroundColor(AddressLook::pageGrey());
    editView_->addSubview(lineView_);

    defaultView_ = std::make_shared<kit::View>();
    defaultLogo_ = std::make_shared<kit::View>();
    defaultLabel_ = plainLabel(14, kit::Color::gray());
    defaultView_->addSubview(defaultLogo_);
    defaultView_->addSubview(defaultLabel_);
    editView_->addSubview(defaultView_);
}

std::shared_ptr<kit::Button> AddressTableViewCell::makeBarButton(const char* title, const char* image) {
    auto button = std::make_shared<kit::Button>();
    button->setTitle(title);
    button->setTitleColor(kit::Color::gray());
    button->setTitleFont(kit::Font::systemFont(14));
    button->setImage(packageImage(image));
    // Each button goes into the bar, so hiding editView_ hides them too.
    editView_->addSubview(button);
    return button;
}

void AddressTableViewCell::setLayoutWithModel(std::shared_ptr<AddressModel> model, EditBlock editAddress,
                                              AddressIdBlock deleteAddress) {
    addressModel_ = std::move(model);
    editBlock_ = std::move(editAddress);
    deleteBlock_ = std::move(deleteAddress);
    nameLabel_->setText(addressModel_->username);
    phoneLabel_->setText(addressModel_->phone);
    addressLabel_->setText(AddressManager::addressLine(*addressModel_));
    fillDefaultMarker(addressModel_->default_add);
    relayout();
}

void AddressTableViewCell::fillDefaultMarker(bool isDefault) {
    // A default record gets a filled gold dot with no border; any other record gets a white dot
    // with a 1-point grey border.
    defaultLogo_->setBackgroundColor(isDefault ? AddressLook::gold() : kit::Color::whiteColor());
    setBorderWidth(*defaultLogo_, isDefault ? 0 : 1);
    setBorderColor(*defaultLogo_, kit::Color::gray());
    defaultLabel_->setText(isDefault ? kDefaultText : kSetDefaultText);
}

void AddressTableViewCell::setMainAddress(bool mainAddress) {
    mainAddress_ = mainAddress;
    relayout();
}

void AddressTableViewCell::setCellFirst(bool first) {
    cellFirst_ = first;
    relayout();
}

// Each setting takes effect at once, as the row is being made.
void AddressTableViewCell::relayout() {
    setNeedsLayout();
    layoutIfNeeded();
}

void AddressTableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    auto size = contentView()->bounds().size;
    // Example: a 150-high row gives a card at y 10, 140 high; a row under 10 high gets a zero-high
    // card rather than a negative one.
    bgView_->setFrame({0, kCardTopGap, size.width, std::max(0.0, size.height - kCardTopGap)});
    // Only the book layout needs the card height, because its bar is pinned to the card's bottom.
    if (mainAddress_)
        layoutForChooser(size.width);
    else
        layoutForBook(size.width, bgView_->bounds().size.height);
}

double AddressTableViewCell::addressHeight(double textWidth) const {
    kit::TextLayoutOptions options;
    options.maxWidth = textWidth;
    options.lineBreak = kit::LineBreakMode::CharWrap;
    // The height of the label's current text in its own font, wrapped by character at textWidth,
    // capped at 200.
    return std::min(kMaxAddressHeight,
                    kit::measureText(addressLabel_->text(), addressLabel_->font(), options).height);
}

void AddressTableViewCell::layoutForBook(double cardWidth, double cardHeight) {
    double screenWidth = kit::Screen::main().bounds().size.width;
    // The name takes the left half minus the 15 inset and the phone the rest: on a 375 card, the
    // name spans 15–187.5 and the phone 187.5–375.
    nameLabel_->setFrame({15, 0, cardWidth / 2 - 15, kNameHeight});
    phoneLabel_->setFrame({right(*nameLabel_), 0, cardWidth - right(*nameLabel_), kNameHeight});
    // Wraps at the screen width minus 30, the same width heightForCellWithModel measured the row
    // with, so the text fits the height it was given.
    addressLabel_->setFrame({15, kNameHeight, cardWidth - 30, addressHeight(screenWidth - 30)});

    editView_->setHidden(false);
    // The bar hugs the card's bottom: a 140-high card puts it at y 100.
    editView_->setFrame({0, cardHeight - kBarHeight, cardWidth, kBarHeight});
    // Edit starts 155 from the right and delete follows it, each 75 wide, leaving 5 at the edge:
    // on a 375 card, 220–295 and 295–370.
    editButton_->setFrame({cardWidth - 155, 0, kEditButtonWidth, kBarHeight});
    deleteButton_->setFrame({right(*editButton_), 0, kEditButtonWidth, kBarHeight});
    lineView_->setFrame({0, 0, cardWidth, 0.5});
    defaultView_->setFrame({0, 0, 120, kBarHeight});
    // Puts the dot back in the marker view, since a chooser layout on this reused cell may have
    // moved it onto the card.
    defaultView_->addSubview(defaultLogo_);
    defaultLogo_->setFrame({15, (kBarHeight - kDot) / 2, kDot, kDot});
    defaultLabel_->setFrame({15 + kDot + 5, 0, 80, kBarHeight});
    defaultView_->setHidden(true);
}

void AddressTableViewCell::layoutForChooser(double cardWidth) {
    double screenWidth = kit::Screen::main().bounds().size.width;
    // Example: the first chooser row moves the name to y 30, the address to y 75 and the dot to y
    // 58.
    double shift = cellFirst_ ? kFirstRowShift : 0;
    nameLabel_->setFrame({40, shift, cardWidth / 2, kNameHeight});
    phoneLabel_->setFrame({right(*nameLabel_), shift, cardWidth - right(*nameLabel_), kNameHeight});
    // The texts start at 40, clear of the dot at 10–30.
    addressLabel_->setFrame({40, shift + kNameHeight, cardWidth - 55, addressHeight(screenWidth - 55)});
    editView_->setHidden(true);
    // The dot leaves the hidden bar for the card.
    bgView_->addSubview(defaultLogo_);
    defaultLogo_->setFrame({10, 28 + shift, kDot, kDot});
    // A corner radius of half the side turns the 20-point square into a circle.
    setCornerRadius(*defaultLogo_, kDot / 2);
}

void AddressTableViewCell::deleteButtonClick() {
    // The confirmation holds the cell weakly; if the row is gone, or has no record or delete
    // block, nothing is deleted. The id is read when the customer confirms, so a reused cell
    // deletes the record it shows at that moment.
    Tools::confirmAlert("", kDeleteQuestion, [weak = weakAs<AddressTableViewCell>()] {
        auto row = weak.lock();
        if (row && row->deleteBlock_ && row->addressModel_) row->deleteBlock_(row->addressModel_->addressid);
    });
}

}  // namespace qb
