#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

// Events a control reports to its targets; combine them with `|` to register for several.
enum class ControlEvent : unsigned {
    None = 0,
    TouchDown = 1 << 0,
    TouchDownRepeat = 1 << 1,
    TouchDragInside = 1 << 2,
    TouchDragOutside = 1 << 3,
    TouchDragEnter = 1 << 4,
    TouchDragExit = 1 << 5,
    TouchUpInside = 1 << 6,
    TouchUpOutside = 1 << 7,
    TouchCancel = 1 << 8,
    ValueChanged = 1 << 12,
    EditingDidBegin = 1 << 16,
    EditingChanged = 1 << 17,
    EditingDidEnd = 1 << 18,
    EditingDidEndOnExit = 1 << 19,
    AllTouchEvents = 0x0fff,
    AllEditingEvents = 0x000f0000,
    AllEvents = 0xffffffff,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return ControlEvent(unsigned(a) | unsigned(b));
}
constexpr bool intersects(ControlEvent a, ControlEvent b) {
    return (unsigned(a) & unsigned(b)) != 0;
}

// A control's state: Normal, or any combination of the other flags.
enum class ControlState : unsigned { Normal = 0, Highlighted = 1 << 0, Disabled = 1 << 1, Selected = 1 << 2 };

constexpr ControlState operator|(ControlState a, ControlState b) {
    return ControlState(unsigned(a) | unsigned(b));
}
constexpr bool contains(ControlState state, ControlState flag) {
    return (unsigned(state) & unsigned(flag)) != 0;
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// Values kept per control state (a button's titles, images...). A state without a value of its own
// shows the value of its strongest flag (disabled, then selected, then highlighted), else Normal's.
template <typename T>
class ControlStateTable {
public:
    void set(ControlState state, T value) { values_[state] = std::move(value); }
    void clear(ControlState state) { values_.erase(state); }
    const T* find(ControlState state) const {
        for (ControlState candidate : {state, ControlState::Disabled, ControlState::Selected,
                                       ControlState::Highlighted, ControlState::Normal}) {
            if (candidate != state && candidate != ControlState::Normal && !contains(state, candidate))
                continue;
            if (auto it = values_.find(candidate); it != values_.end()) return &it->second;
        }
        return nullptr;
    }
    // The value set for exactly this state.
    const T* exact(ControlState state) const {
        auto it = values_.find(state);
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::map<ControlState, T> values_;
};

// A view that turns touches into events for its targets (the platform's target-action), with the
// enabled, selected and highlighted states.
class Control : public View {
public:
    using Handler = std::function<void(Control&)>;
    using ActionId = unsigned;

    using View::View;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    ControlState state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // Calls `handler` whenever one of `events` happens; the id removes just this action.
    ActionId addTarget(ControlEvent events, Handler handler);
    void removeTarget(ActionId id);
    // Drops every action registered for any of `events`.
    void removeTargets(ControlEvent events = ControlEvent::AllEvents);
    bool hasTargets(ControlEvent events) const;
    // Runs the actions of `event` in the order they were added.
    void sendActions(ControlEvent event);

    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    std::shared_ptr<View> hitTest(Point point) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // Called after enabled, selected or highlighted changed.
    virtual void stateDidChange() {}
    // How far a touch may stray outside the bounds and still count as inside.
    static constexpr double kTrackingSlop = 70;
    bool isTrackingPointInside(Point point) const;

private:
    struct Action {
        ActionId id;
        ControlEvent events;
        std::shared_ptr<Handler> handler;
    };

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    std::vector<Action> actions_;
    ActionId nextActionId_ = 1;
};

// Calls `handler` with `control` as its own type whenever one of `events` happens, so a handler needs
// no cast back from Control. The action belongs to the control, so the control outlives each call.
template <std::derived_from<Control> Self>
Control::ActionId addAction(Self& control, ControlEvent events,
                            std::type_identity_t<std::function<void(Self&)>> handler) {
    return control.addTarget(events,
                             [&control, handler = std::move(handler)](Control&) { handler(control); });
}

}  // namespace kit
