/*
 * Thin wrappers that pin kit::Button's per-state image and title calls to one control state each,
 * so the state is named by the function called. The getters return the image the button stores for
 * that state.
 */
#include "client/toolbox/Init.h"

namespace qb {

void setNormalImage(kit::Button& button, const kit::Image& image) {
    button.setImage(image, kit::ControlState::Normal);
}

kit::Image normalImage(const kit::Button& button) {
    return button.imageForState(kit::ControlState::Normal);
}

void setHighlightedImage(kit::Button& button, const kit::Image& image) {
    button.setImage(image, kit::ControlState::Highlighted);
}

kit::Image highlightedImage(const kit::Button& button) {
    return button.imageForState(kit::ControlState::Highlighted);
}

void setSelectedImage(kit::Button& button, const kit::Image& image) {
    button.setImage(image, kit::ControlState::Selected);
}

kit::Image selectedImage(const kit::Button& button) {
    return button.imageForState(kit::ControlState::Selected);
}

void setTitleString(kit::Button& button, const std::string& title) {
    button.setTitle(title, kit::ControlState::Normal);
}

// Reads the label's text rather than the title stored for Normal, so it gives whatever the label
// holds at the moment.
std::string titleString(const kit::Button& button) {
    return button.titleLabel().text();
}

void addNormalTarget(kit::Button& button, std::function<void(kit::Control&)> action) {
    button.addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
}

}  // namespace qb
