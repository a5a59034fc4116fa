#pragma once

#include <memory>
#include <string>

#include "kit/ui/Control.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace kit {

// Custom buttons show exactly what was set (white titles by default); system buttons draw their
// titles in the tint colour and dim them while pressed.
enum class ButtonType { Custom, System };

// A control with a title, an image and a background image per state. The image sits left of the
// title and the two are centred together in the content rectangle, as the platform lays them out.
class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom);
    explicit Button(const Rect& frame, ButtonType type = ButtonType::Custom);

    ButtonType buttonType() const { return type_; }

    void setTitle(std::string title, ControlState state = ControlState::Normal);
    std::string titleForState(ControlState state) const;
    void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
    Color titleColorForState(ControlState state) const;
    // Setting a null image removes the state's own image.
    void setImage(Image image, ControlState state = ControlState::Normal);
    Image imageForState(ControlState state) const;
    void setBackgroundImage(Image image, ControlState state = ControlState::Normal);
    Image backgroundImageForState(ControlState state) const;

    std::string currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const { return titleColorForState(state()); }
    Image currentImage() const { return imageForState(state()); }
    Image currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label and image view that show the current title and image; style the label's font here.
    Label& titleLabel() const { return *titleLabel_; }
    ImageView& imageView() const { return *imageView_; }
    void setTitleFont(const Font& font);

    // Disabled, a button fades what has no look of its own for that state, as the platform dims it:
    // its image and background image (unless this is switched off), or else its title colour.
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color);

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(EdgeInsets insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(EdgeInsets insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(EdgeInsets insets);

    Rect contentRectForBounds(const Rect& bounds) const;
    // Subclasses place the title and the picture their own way.
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void drawRect(Canvas& canvas, const Rect& rect) override;
    std::string accessibleText() const override { return currentTitle(); }

protected:
    void stateDidChange() override;

private:
    struct Content {
        Size image, title;
    };
    // The sizes of the current image and title, the title shortened to what is left in `width`.
    Content contentSizes(double width) const;
    // Where a group of the given width starts in `area`, under the horizontal alignment.
    double groupX(const Rect& area, double width) const;
    double itemY(const Rect& area, double height) const;
    Color defaultTitleColor(ControlState state) const;
    Color shownTitleColor() const;
    bool dims(const ControlStateTable<Image>& table) const;
    void updateContent();

    ButtonType type_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    ControlStateTable<std::string> titles_;
    ControlStateTable<Color> titleColors_;
    ControlStateTable<Image> images_;
    ControlStateTable<Image> backgroundImages_;
    Color tintColor_ = Color::rgb255(0, 122, 255);
    bool adjustsImageWhenDisabled_ = true;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
};

}  // namespace kit
