/*
 * Builds three segment buttons side by side, each a third of the frame wide and each holding a
 * rotating label that takes no touches. A tap turns the button's tag into a segment index,
 * restyles all three labels and reports the index to the delegate when the delegate is still
 * alive.
 */
#include "client/toolbox/ChooseOneButton.h"

namespace qb {

namespace {

constexpr const char* kTitles[] = {"Top Rated", "Distance", "Minimum"};

}  // namespace

ChooseOneButton::ChooseOneButton(const kit::Rect& frame)
    : kit::View(frame), labelWidth_(frame.size.width / 3), labelHeight_(frame.size.height) {
    for (std::size_t i = 0; i < labelViews_.size(); ++i) {
        // Button i starts at x = i * labelWidth_, so a 300-wide frame puts the buttons at 0, 100
        // and 200.
        auto button =
            std::make_shared<kit::Button>(kit::Rect(labelWidth_ * double(i), 0, labelWidth_, labelHeight_));
        button->setTag(kFirstButtonTag + int(i));
        kit::addAction(*button, kit::ControlEvent::TouchUpInside,
                       [this](kit::Button& sender) { buttonEvents(sender); });
        addSubview(button);

        auto& label = labelViews_[i];
        label = std::make_shared<LabelRotateView>(kit::Rect(0, 0, labelWidth_, labelHeight_));
        // The label takes no touches of its own, so a tap on it reaches the button it sits in.
        label->setUserInteractionEnabled(false);
        label->setRotateViewOffsetX(kRotateViewOffsetX);
        label->setTitle(kTitles[i]);
        // Only the first segment starts in the normal look, and the others are set without
        // animation.
        if (i > 0) label->changeToDisableStateAnimated(false);
        button->addSubview(label);
    }
}

void ChooseOneButton::buttonEvents(const kit::Button& sender) {
    int index = sender.tag() - kFirstButtonTag;
    // Tags 17 and 18 give indexes 0 and 1; any other tag, 19 included, gives 2.
    choose(index == 0 || index == 1 ? std::size_t(index) : 2);
}

void ChooseOneButton::choose(std::size_t index) {
    for (std::size_t i = 0; i < labelViews_.size(); ++i) {
        if (i == index)
            labelViews_[i]->changeToNormalStateAnimated(true);
        else
            labelViews_[i]->changeToDisableStateAnimated(true);
    }
    if (auto listener = delegate_.lock()) listener->chooseOneButton(*this, int(index));
}

}  // namespace qb
