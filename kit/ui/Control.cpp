/*
 * Keeps a control's enabled, selected and highlighted flags and a list of target actions keyed by
 * event bits, and turns one finger's touches into those events. The touch handlers update
 * tracking_ and touchInside_, make the highlight follow the finger, and call sendActions, which
 * runs the matching handlers in the order they were added.
 */
#include "kit/ui/Control.h"

#include <algorithm>

namespace kit {

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Clearing highlighted_ directly rather than through setHighlighted keeps this to a single
    // stateDidChange call.
    if (!enabled) highlighted_ = false;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

ControlState Control::state() const {
    unsigned state = 0;
    if (highlighted_) state |= unsigned(ControlState::Highlighted);
    if (!enabled_) state |= unsigned(ControlState::Disabled);
    if (selected_) state |= unsigned(ControlState::Selected);
    // The flags combine as bits: a disabled, selected control gives 2 | 4 = 6.
    return ControlState(state);
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

Control::ActionId Control::addTarget(ControlEvent events, Handler handler) {
    ActionId id = nextActionId_++;
    actions_.push_back({id, events, std::make_shared<Handler>(std::move(handler))});
    return id;
}

void Control::removeTarget(ActionId id) {
    std::erase_if(actions_, [id](const Action& action) { return action.id == id; });
}

void Control::removeTargets(ControlEvent events) {
    // Only the given bits are cleared: an action for TouchDown | ValueChanged asked to drop
    // TouchDown keeps running for ValueChanged. Actions left with no bits are then erased.
    for (auto& action : actions_) action.events = ControlEvent(unsigned(action.events) & ~unsigned(events));
    std::erase_if(actions_, [](const Action& action) { return action.events == ControlEvent::None; });
}

bool Control::hasTargets(ControlEvent events) const {
    return std::ranges::any_of(actions_,
                               [events](const Action& action) { return intersects(action.events, events); });
}

void Control::sendActions(ControlEvent event) {
    // An action may remove this control from its superview (its last owner) or change the actions.
    auto keepAlive = weak_from_this().lock();
    // Handlers are copied out first and share ownership, so an action that adds or removes actions
    // neither disturbs this loop nor destroys the handler while it runs.
    std::vector<std::shared_ptr<Handler>> handlers;
    for (auto& action : actions_)
        if (intersects(action.events, event)) handlers.push_back(action.handler);
    for (auto& handler : handlers) (*handler)(*this);
}

std::shared_ptr<View> Control::hitTest(Point point) {
    if (!enabled_) return nullptr;
    return View::hitTest(point);
}

bool Control::isTrackingPointInside(Point point) const {
    // Grows the bounds by kTrackingSlop on every side, so bounds from x 0 to 100 treat x from -70
    // to 170 as inside.
    return bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(point);
}

void Control::touchesBegan(const Touch& touch) {
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    // A repeat tap sends both bits in one call, so an action registered for both runs once.
    sendActions(touch.tapCount > 1 ? ControlEvent::TouchDown | ControlEvent::TouchDownRepeat
                                   : ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    if (!tracking_) return;
    bool wasInside = touchInside_;
    touchInside_ = isTrackingPointInside(touch.locationIn(this));
    setHighlighted(touchInside_);
    // Crossing the slop boundary reports Enter or Exit before the ongoing Inside or Outside drag
    // event.
    if (touchInside_ != wasInside)
        sendActions(touchInside_ ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
    sendActions(touchInside_ ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
}

void Control::touchesEnded(const Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = isTrackingPointInside(touch.locationIn(this));
    setHighlighted(false);
    sendActions(touchInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

}  // namespace kit
