/*
 * Builds the shared application form as one tall view. Each builder places its subviews at
 * nextTop_ and then moves it down, so a form's layout follows its call order exactly. Fields and
 * photo slots are recorded as they are added: validInformation and information read the fields,
 * and the page uses photoSlots_ and imageType_ to map a tapped button to its picture and file
 * name. Widths are read from the main screen at the time of each call.
 */
#include "client/account/JoinForm.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// The left and right inset, also used as the gap under each photo box and above the submit button.
constexpr double kMargin = 15;
constexpr double kFormRowHeight = 44;
constexpr double kCaptionWidth = 110;
constexpr double kPhotoSize = 120;
constexpr double kSubmitHeight = 44;
const kit::Color kCaptionColor = kit::Color::rgb255(80, 80, 80);
const kit::Color kLineColor = kit::Color::rgb255(230, 230, 230);
const kit::Color kGreen = kit::Color::rgb255(89, 163, 53);

// The screen is read again on every call, unlike the page's cached screenWidth.
double formWidth() {
    return kit::Screen::main().bounds().width();
}

std::shared_ptr<kit::Label> caption(const std::string& text, kit::Rect frame) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setFont(kit::Font::systemFont(14));
    label->setTextColor(kCaptionColor);
    return label;
}

}  // namespace

JoinForm::JoinForm(double formHeight, std::string heading)
    : kit::View(kit::Rect{0, 0, formWidth(), formHeight}), nextTop_(kMargin), formHeight_(formHeight) {
    setBackgroundColor(kit::Color::whiteColor());
    auto title = caption(heading, {kMargin, nextTop_, formWidth() - 2 * kMargin, kFormRowHeight});
    title->setFont(kit::Font::boldSystemFont(16));
    addSubview(title);
    // After the heading row, nextTop_ is 15 + 44 = 59, which is where the first field row starts.
    nextTop_ += kFormRowHeight;
}

// A required field holding only spaces passes, because its text is not empty.
bool JoinForm::validInformation() const {
    return std::all_of(fields_.begin(), fields_.end(), [](const Field& field) {
        return !field.required || !field.textField->text().empty();
    });
}

FormTexts JoinForm::information() const {
    FormTexts form;
    for (const auto& field : fields_) form.texts.emplace_back(field.key, field.textField->text());
    return form;
}

// The first slot with a matching number wins, so a form that repeated a slot number would only
// ever answer the earlier file name.
std::optional<std::string> JoinForm::imageNameWithImageType(int slot) const {
    for (const auto& photo : photoSlots_)
        if (photo.slot == slot) return photo.fileName;
    return std::nullopt;
}

std::shared_ptr<kit::ImageView> JoinForm::imageOfSlot(int slot) const {
    for (const auto& photo : photoSlots_)
        if (photo.slot == slot) return photo.image;
    return nullptr;
}

void JoinForm::touchesBegan(const kit::Touch& touch) {
    // The keyboard is closed before the touch is passed on, so the base view handles the touch
    // after editing has ended.
    endEditing(EndEditing::Force);
    kit::View::touchesBegan(touch);
}

std::shared_ptr<kit::TextField> JoinForm::addField(const std::string& key, const std::string& text,
                                                   bool required) {
    double width = formWidth();
    // A required caption gets a trailing asterisk, and its placeholder marks the field as
    // mandatory instead of optional.
    addSubview(caption(required ? text + "*" : text, {kMargin, nextTop_, kCaptionWidth, kFormRowHeight}));
    // The field starts at x = 15 + 110 = 125. On a 375-point screen its width is 375 - 30 - 110 =
    // 235.
    auto field = std::make_shared<kit::TextField>(
        kit::Rect{kMargin + kCaptionWidth, nextTop_, width - 2 * kMargin - kCaptionWidth, kFormRowHeight});
    field->setFont(kit::Font::systemFont(14));
    field->setPlaceholder(required ? "必填" : "选填");
    addSubview(field);
    // A one-point separator on the last point of the row, spanning both the caption and the field.
    auto line = std::make_shared<kit::View>(
        kit::Rect{kMargin, nextTop_ + kFormRowHeight - 1, width - 2 * kMargin, 1});
    line->setBackgroundColor(kLineColor);
    addSubview(line);
    nextTop_ += kFormRowHeight;
    fields_.push_back({key, field, required});
    return field;
}

// The button reuses the last field's frame, so it lies over that field with its title
// right-aligned. Call it right after the addField it belongs to, while fields_ is not empty.
std::shared_ptr<kit::Button> JoinForm::addButtonBesideLastField(const std::string& title) {
    auto field = fields_.back().textField;
    auto button = std::make_shared<kit::Button>(field->frame());
    button->setTitle(title);
    button->setTitleColor(kGreen);
    button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Right);
    addSubview(button);
    return button;
}

void JoinForm::addPhotoSlot(int slot, const std::string& text, std::string fileName, std::string partName,
                            std::shared_ptr<kit::ImageView>& image, std::shared_ptr<kit::Button>& button) {
    addSubview(caption(text, {kMargin, nextTop_, formWidth() - 2 * kMargin, kFormRowHeight}));
    // Each slot advances nextTop_ by 44 + 120 + 15 = 179: the caption row, the box, then the
    // margin.
    nextTop_ += kFormRowHeight;
    kit::Rect box{kMargin, nextTop_, kPhotoSize, kPhotoSize};
    button = std::make_shared<kit::Button>(box);
    button->setTitle("+ 上传照片");
    button->setTitleColor(kCaptionColor);
    button->setBackgroundColor(kLineColor);
    // The tag carries the slot number to the page's button handler, which copies it into
    // imageType_.
    button->setTag(slot);
    // The picture starts empty: a slot with a picture is a slot that is sent. It lies over the
    // button, filling the box so the title goes once a photo is picked, and lets taps through so
    // a photo can be taken again.
    image = std::make_shared<kit::ImageView>(box);
    image->setContentMode(kit::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    addSubview(button);
    addSubview(image);
    nextTop_ += kPhotoSize + kMargin;
    // The caller's outlets already hold the same image and button that are stored here.
    photoSlots_.push_back({slot, image, button, std::move(fileName), std::move(partName)});
}

// Placed one margin below the last row. It does not move nextTop_, so it has to be the last
// builder called.
void JoinForm::addSubmitButton() {
    submitButton_ = std::make_shared<kit::Button>(
        kit::Rect{kMargin, nextTop_ + kMargin, formWidth() - 2 * kMargin, kSubmitHeight});
    submitButton_->setTitle("提交");
    submitButton_->setTitleColor(kit::Color::whiteColor());
    submitButton_->setBackgroundColor(kGreen);
    addSubview(submitButton_);
}

}  // namespace qb
