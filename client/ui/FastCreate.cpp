/*
 * Builds the login and search text fields on one common base: a grey field as wide as the main
 * screen less 30 points, whose delegate ends editing when return is pressed.
 */
#include "client/ui/FastCreate.h"

#include "client/ui/PackageImage.h"
#include "client/ui/SetRect.h"
#include "kit/ui/Button.h"
#include "kit/ui/Screen.h"

namespace qb {

namespace {

// What the fields answer as their own delegate.
class ReturningDelegate : public kit::TextFieldDelegate {
public:
    std::optional<bool> textFieldShouldReturn(kit::TextField& field) override {
        return qb::textFieldShouldReturn(field);
    }
};

std::shared_ptr<kit::TextField> makeField(double height) {
    // One delegate, made on first use and held for the program's life, serves every field built
    // here.
    static auto delegate = std::make_shared<ReturningDelegate>();
    double width = kit::Screen::main().bounds().width() - 30;
    auto field = std::make_shared<kit::TextField>(kit::Rect(0, 0, width, height));
    field->setBackgroundColor(kit::Color::rgb255(236, 237, 239));
    field->setDelegate(delegate);
    return field;
}

}  // namespace

std::shared_ptr<kit::TextField> createLogInField() {
    auto field = makeField(40);
    setCornerRadius(*field, 5);
    field->setKeyboardType(kit::KeyboardType::NumberPad);
    // An empty 10-point left view, always shown, keeps the text off the rounded edge.
    field->setLeftView(std::make_shared<kit::View>(kit::Rect(0, 0, 10, 10)));
    field->setLeftViewMode(kit::TextFieldViewMode::Always);
    return field;
}

std::shared_ptr<kit::TextField> createSearchField() {
    auto field = makeField(30);
    // Half of the 30-point height, 15, turns both ends into semicircles.
    setCornerRadius(*field, height(*field) / 2);
    field->setFont(kit::Font::systemFont(14));
    auto magnifier = std::make_shared<kit::Button>(kit::Rect(0, 0, 40, 20));
    magnifier->setImage(packageImage("搜索"));
    magnifier->setAccessibilityLabel("搜索");
    magnifier->setTag(kSearchFieldButtonTag);
    field->setLeftView(magnifier);
    field->setLeftViewMode(kit::TextFieldViewMode::Always);
    return field;
}

bool textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void addTarget(kit::TextField& field, std::function<void(kit::Control&)> action) {
    // Only a Button left view takes the action; a login field's left view is a plain View, so
    // there the action is dropped.
    if (auto button = std::dynamic_pointer_cast<kit::Button>(field.leftView()))
        button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
}

}  // namespace qb
