/*
 * Tests Button through what it shows and sends: titles, colours and pictures chosen per
 * ControlState, touch tracking turned into ControlEvents, target lists, layout of title and image
 * inside their insets, and drawing recorded on a RecordingCanvas. Each test gets a fresh 100×40
 * button from the fixture, and SetUp and TearDown reset the main RunLoop so nothing scheduled
 * carries over between tests. Touches are passed straight to touchesBegan, touchesMoved,
 * touchesEnded and touchesCancelled without any hit testing. EventLog records which events the
 * button sent and in what order.
 */
#include "kit/ui/Button.h"

#include <cmath>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/gfx/RecordingCanvas.h"

using namespace kit;

namespace {

// Current and previous locations are set to the same point, so the touch implies no movement of
// its own; calls differ only in location and phase.
Touch touchAt(Point point, TouchPhase phase) {
    Touch touch;
    touch.locationInWindow = point;
    touch.previousLocationInWindow = point;
    touch.phase = phase;
    return touch;
}

// Records the events a control sent, in order.
struct EventLog {
    // Filled by the targets that watch adds, in the order they fire; tests clear it between
    // gestures.
    std::vector<ControlEvent> events;
    // Adds one target for each of the eight touch events, and each lambda captures its own event
    // value so the log can tell them apart. ValueChanged is not watched. The lambdas capture this,
    // so the log must outlive any event the control sends to them.
    void watch(Control& control) {
        for (auto event :
             {ControlEvent::TouchDown, ControlEvent::TouchDragInside, ControlEvent::TouchDragOutside,
              ControlEvent::TouchDragEnter, ControlEvent::TouchDragExit, ControlEvent::TouchUpInside,
              ControlEvent::TouchUpOutside, ControlEvent::TouchCancel})
            control.addTarget(event, [this, event](Control&) { events.push_back(event); });
    }
};

class ButtonTest : public ::testing::Test {
protected:
    // The virtual clock moves only when a test advances it, so timing never depends on the real
    // clock.
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
    }
    void TearDown() override { RunLoop::main().reset(); }

    // Frame 0,0,100,40 puts the centre at (50,20), which the layout tests check against.
    std::shared_ptr<Button> button = View::make<Button>(Rect{0, 0, 100, 40});
};

// The cases show the lookup order. An exact entry wins. Selected|Highlighted has no entry of its
// own, so it falls to the selected title, meaning selected ranks above highlighted. Disabled has
// no title, so it falls to highlighted when that is set and to normal when it is not.
TEST_F(ButtonTest, TitleFallsBackToTheStrongestStateThenNormal) {
    button->setTitle("normal");
    button->setTitle("selected", ControlState::Selected);
    button->setTitle("pressed", ControlState::Highlighted);
    struct Case {
        ControlState state;
        const char* title;
    } cases[] = {
        {ControlState::Normal, "normal"},
        {ControlState::Highlighted, "pressed"},
        {ControlState::Selected, "selected"},
        {ControlState::Selected | ControlState::Highlighted, "selected"},
        {ControlState::Disabled, "normal"},
        {ControlState::Disabled | ControlState::Highlighted, "pressed"},
    };
    // The state is printed as a number so a failing case can be identified.
    for (auto& c : cases) EXPECT_EQ(button->titleForState(c.state), c.title) << unsigned(c.state);

    // Once the combined state has its own title, that exact entry beats both single-state
    // fallbacks.
    button->setTitle("both", ControlState::Selected | ControlState::Highlighted);
    EXPECT_EQ(button->titleForState(ControlState::Selected | ControlState::Highlighted), "both");
}

// Before any state change the title colour is white. After setSelected both the accessible text
// and the title label switch to the selected title and colour.
TEST_F(ButtonTest, CurrentTitleAndColourFollowTheState) {
    button->setTitle("Buy");
    button->setTitle("Bought", ControlState::Selected);
    button->setTitleColor(Color::red(), ControlState::Selected);
    EXPECT_EQ(button->accessibleText(), "Buy");
    EXPECT_EQ(button->titleLabel().textColor(), Color::whiteColor());

    button->setSelected(true);
    EXPECT_EQ(button->accessibleText(), "Bought");
    EXPECT_EQ(button->titleLabel().text(), "Bought");
    EXPECT_EQ(button->titleLabel().textColor(), Color::red());
}

// A System button draws its title in the tint colour, and while highlighted the title colour's
// alpha drops below 1.
TEST_F(ButtonTest, SystemButtonDimsItsTintedTitleWhilePressed) {
    auto system = View::make<Button>(ButtonType::System);
    system->setTitle("Cancel");
    EXPECT_EQ(system->currentTitleColor(), system->tintColor());
    system->setHighlighted(true);
    EXPECT_LT(system->currentTitleColor().a, 1);
}

// First gesture: it ends at (52,22), still inside, so only TouchDown and TouchUpInside are sent.
// Second gesture: the move to (400,300) sends DragExit once on leaving, then DragOutside for the
// move itself, and clears the highlight. Ending there sends TouchUpOutside.
TEST_F(ButtonTest, TouchUpInsideAndOutside) {
    EventLog log;
    log.watch(*button);

    button->touchesBegan(touchAt({50, 20}, TouchPhase::Began));
    EXPECT_TRUE(button->isHighlighted());
    button->touchesEnded(touchAt({52, 22}, TouchPhase::Ended));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log.events, (std::vector{ControlEvent::TouchDown, ControlEvent::TouchUpInside}));

    log.events.clear();
    button->touchesBegan(touchAt({50, 20}, TouchPhase::Began));
    button->touchesMoved(touchAt({400, 300}, TouchPhase::Moved));
    EXPECT_FALSE(button->isHighlighted());
    button->touchesEnded(touchAt({400, 300}, TouchPhase::Ended));
    EXPECT_EQ(log.events, (std::vector{ControlEvent::TouchDown, ControlEvent::TouchDragExit,
                                       ControlEvent::TouchDragOutside, ControlEvent::TouchUpOutside}));
}

// The touch ends at (130,60), which is 30 points right of and 20 below the 100×40 bounds, yet it
// still counts as up inside. The inside test therefore leaves at least that much slack around the
// bounds.
TEST_F(ButtonTest, ATouchThatStraysAlittleStillCountsAsInside) {
    int taps = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    button->touchesBegan(touchAt({50, 20}, TouchPhase::Began));
    button->touchesEnded(touchAt({130, 60}, TouchPhase::Ended));
    EXPECT_EQ(taps, 1);
}

// A cancelled touch clears the highlight and sends TouchCancel instead of any up event.
TEST_F(ButtonTest, CancelledTouchSendsNoTap) {
    EventLog log;
    log.watch(*button);
    button->touchesBegan(touchAt({50, 20}, TouchPhase::Began));
    button->touchesCancelled(touchAt({50, 20}, TouchPhase::Cancelled));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(log.events, (std::vector{ControlEvent::TouchDown, ControlEvent::TouchCancel}));
}

// While disabled, hitTest returns nullptr for a point inside the bounds, and the accessible text
// comes from the disabled title. Re-enabling makes the button hittable again.
TEST_F(ButtonTest, DisabledButtonIsNotHitAndShowsItsDisabledTitle) {
    button->setTitle("Get code");
    button->setTitle("Wait", ControlState::Disabled);
    button->setEnabled(false);
    EXPECT_EQ(button->hitTest({50, 20}), nullptr);
    EXPECT_EQ(button->accessibleText(), "Wait");
    button->setEnabled(true);
    EXPECT_EQ(button->hitTest({50, 20}), button);
}

// Disabled, what has no look of its own for that state is drawn faded: the pictures, or the title
// when there is no picture to fade; a disabled title colour or picture of its own is drawn as set.
TEST_F(ButtonTest, DisabledButtonLooksDimmed) {
    // Used as both image and background image below; only its drawn alpha matters here.
    Image picture = Image::filled({10, 10}, Color::red());
    button->setTitle("Get code");
    button->setTitleColor(Color::whiteColor());
    // Returns the alpha of each drawn image in drawing order (background, then image), followed by
    // the title's effective alpha, which is colour alpha times op alpha. It expects exactly one
    // text op on each call.
    auto drawn = [&] {
        RecordingCanvas canvas;
        button->drawHierarchy(canvas);
        std::vector<double> alphas;  // images in drawing order, then the title
        for (auto& op : canvas.opsOfKind(CanvasOp::Kind::DrawImage)) alphas.push_back(op.alpha);
        auto texts = canvas.opsOfKind(CanvasOp::Kind::DrawText);
        EXPECT_EQ(texts.size(), 1u);
        alphas.push_back(texts.at(0).color.a * texts.at(0).alpha);
        return alphas;
    };
    using Alphas = std::vector<double>;
    // Enabled with no pictures: only the title is drawn, fully opaque.
    EXPECT_EQ(drawn(), (Alphas{1}));
    button->setEnabled(false);
    // Disabled with no pictures: the title is drawn at 0.5, while currentTitleColor still reports
    // plain white.
    EXPECT_EQ(drawn(), (Alphas{0.5})) << "only the title can show it";
    EXPECT_EQ(button->currentTitleColor(), Color::whiteColor()) << "the model keeps the colour set";

    button->setBackgroundImage(picture);
    button->setImage(picture);
    // Disabled with pictures: background and image are each drawn at 0.5, and the title stays at
    // 1.
    EXPECT_EQ(drawn(), (Alphas{0.5, 0.5, 1}));
    button->setBackgroundImage(picture, ControlState::Disabled);
    // A disabled background of its own is drawn at 1; the normal image is still faded.
    EXPECT_EQ(drawn(), (Alphas{1, 0.5, 1}));
    button->setAdjustsImageWhenDisabled(false);
    // With adjustsImageWhenDisabled off, both pictures are drawn at 1 and the fade moves to the
    // title.
    EXPECT_EQ(drawn(), (Alphas{1, 1, 0.5})) << "pictures kept as they are: the title shows it";
    button->setImage({});
    button->setBackgroundImage({});
    button->setBackgroundImage({}, ControlState::Disabled);
    button->setTitleColor(Color::gray(), ControlState::Disabled);
    // No pictures, and a disabled title colour is set: the title is drawn with that colour and no
    // extra fade, so the product is 1.
    EXPECT_EQ(drawn(), (Alphas{1})) << "its own disabled colour";

    button->setEnabled(true);
    button->setImage(picture);
    // Enabled again, the image and the title are both drawn at 1.
    EXPECT_EQ(drawn(), (Alphas{1, 1}));
}

// Targets run in the order they were added, and a target added for a mask of two events runs for
// either one. removeTarget takes the handle that addTarget returned. removeTargets(TouchUpInside)
// drops the second target for that event only: it still runs on ValueChanged.
TEST_F(ButtonTest, ActionsRunInOrderAndCanBeRemoved) {
    std::vector<int> calls;
    auto first = button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { calls.push_back(1); });
    button->addTarget(ControlEvent::TouchUpInside | ControlEvent::ValueChanged,
                      [&](Control&) { calls.push_back(2); });
    button->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(calls, (std::vector{1, 2}));

    button->removeTarget(first);
    button->removeTargets(ControlEvent::TouchUpInside);
    calls.clear();
    button->sendActions(ControlEvent::TouchUpInside);
    EXPECT_TRUE(calls.empty());
    button->sendActions(ControlEvent::ValueChanged);
    EXPECT_EQ(calls, (std::vector{2}));
}

// A typed action hands the handler the control as its own class, the one that sent the event.
TEST_F(ButtonTest, ATypedActionReceivesTheControlAsItsOwnClass) {
    // The slot field tells the two senders apart.
    struct SlotButton : Button {
        int slot = 0;
    };
    auto first = View::make<SlotButton>();
    auto second = View::make<SlotButton>();
    first->slot = 1;
    second->slot = 2;
    std::vector<int> slots;
    // addAction gives each handler the sender typed as SlotButton&. The recorded slots follow the
    // order of sending, 2 then 1, and TouchDown has no action, so it adds nothing.
    for (auto& each : {first, second})
        addAction(*each, ControlEvent::TouchUpInside,
                  [&](SlotButton& sender) { slots.push_back(sender.slot); });

    second->sendActions(ControlEvent::TouchUpInside);
    first->sendActions(ControlEvent::TouchUpInside);
    first->sendActions(ControlEvent::TouchDown);
    EXPECT_EQ(slots, (std::vector{2, 1}));
}

// The first action clears every target and detaches the button from its parent while the button is
// still dispatching.
TEST_F(ButtonTest, AnActionMayRemoveTheButtonAndItsActions) {
    auto parent = View::make<View>(Rect{0, 0, 200, 200});
    parent->addSubview(button);
    int later = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&](Control& control) {
        control.removeTargets();
        control.removeFromSuperview();
    });
    button->addTarget(ControlEvent::TouchUpInside, [&](Control&) { ++later; });
    // After button.reset() the parent's subview list is the only owner, so detaching in the first
    // action releases it. The raw pointer is used only to start the dispatch. The test expects the
    // second action to run anyway and the weak pointer to be expired afterwards.
    std::weak_ptr<Button> weak = button;
    Button* raw = button.get();
    button.reset();

    raw->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(later, 1);  // actions of one event all run, even after the list changed
    EXPECT_TRUE(weak.expired());
}

// The title frame is as wide as the ceiling of the text width and is centred at (50,20).
TEST_F(ButtonTest, TitleIsCentredInTheContentRectangle) {
    button->setTitle("OK");
    button->layoutIfNeeded();
    Font font = button->titleLabel().font();
    Rect title = button->titleLabel().frame();
    EXPECT_NEAR(title.width(), std::ceil(font.widthOf("OK")), 0.01);
    EXPECT_NEAR(title.midX(), 50, 0.01);
    EXPECT_NEAR(title.midY(), 20, 0.01);

    // A left content inset of 20 leaves a content rect from x 20 to 100, whose middle is 60.
    button->setContentEdgeInsets({0, 20, 0, 0});
    button->layoutIfNeeded();
    EXPECT_NEAR(button->titleLabel().frame().midX(), 60, 0.01);

    // Title insets of -10 on the left and +10 on the right shift the title 10 points left, from 60
    // back to 50.
    button->setTitleEdgeInsets({0, -10, 0, 10});
    button->layoutIfNeeded();
    EXPECT_NEAR(button->titleLabel().frame().midX(), 50, 0.01);
}

// With left alignment, the title starts exactly at the left content inset, x = 8.
TEST_F(ButtonTest, LeftAlignedContentStartsAtTheInset) {
    button->setTitle("OK");
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->setContentEdgeInsets({0, 8, 0, 0});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel().frame().x(), 8);
}

// An overlong title is capped at the button's 100-point width and shows one line ending in an
// ellipsis.
TEST_F(ButtonTest, LongTitleIsShortenedToTheButton) {
    button->setTitle("A title far longer than the hundred points of this button");
    button->layoutIfNeeded();
    EXPECT_LE(button->titleLabel().frame().width(), 100);
    auto lines = button->titleLabel().visibleLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.ends_with("…"));
}

// The image sits flush to the left of the title, the image-plus-title span is centred on x 50, and
// the image is centred vertically at y 20.
TEST_F(ButtonTest, ImageSitsLeftOfTheTitleAndTheTwoAreCentredTogether) {
    button->setTitle("OK");
    button->setImage(Image::filled({20, 20}, Color::red()));
    button->layoutIfNeeded();
    Rect image = button->imageView().frame();
    Rect title = button->titleLabel().frame();
    EXPECT_EQ(image.size, (Size{20, 20}));
    EXPECT_DOUBLE_EQ(image.maxX(), title.x());
    EXPECT_NEAR((image.x() + title.maxX()) / 2, 50, 0.01);
    EXPECT_DOUBLE_EQ(image.midY(), 20);

    // Insets that swap the two, as pages do for an image right of its title.
    button->setImageEdgeInsets({0, title.width(), 0, -title.width()});
    // The image moves right by the title's width and the title moves left by the image's width.
    // The title then starts where the image started, and the image ends where the title ended.
    button->setTitleEdgeInsets({0, -image.width(), 0, image.width()});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel().frame().x(), image.x());
    EXPECT_DOUBLE_EQ(button->imageView().frame().x(), title.maxX() - 20);
}

// Highlighted, with only a normal image set, the image view falls back to the normal 10×10 image.
// Selected, the background drawn first is the 12×12 selected one, stretched across the whole
// bounds.
TEST_F(ButtonTest, ImagesFallBackToNormalAndTheBackgroundIsDrawnForTheState) {
    Image normal = Image::filled({10, 10}, Color::red());
    Image selected = Image::filled({12, 12}, Color::gray());
    button->setImage(normal);
    button->setBackgroundImage(normal);
    button->setBackgroundImage(selected, ControlState::Selected);
    button->setHighlighted(true);
    EXPECT_EQ(button->imageView().image().size(), (Size{10, 10}));

    button->setSelected(true);
    RecordingCanvas canvas;
    button->drawHierarchy(canvas);
    auto images = canvas.opsOfKind(CanvasOp::Kind::DrawImage);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].image.size(), (Size{12, 12}));
    EXPECT_EQ(images[0].bounds, button->bounds());

    // Without a normal image, currentImage is null and the image view is hidden.
    button->setImage(Image());  // removes the normal image
    EXPECT_TRUE(button->currentImage().isNull());
    EXPECT_TRUE(button->imageView().isHidden());
}

// sizeThatFits is the title's own size plus left+right insets (10+10=20) and top+bottom insets
// (5+5=10).
TEST_F(ButtonTest, SizeThatFitsAddsTheContentInsets) {
    button->setTitle("Login");
    button->setContentEdgeInsets({5, 10, 5, 10});
    Size title = button->titleLabel().sizeThatFits({});
    EXPECT_EQ(button->sizeThatFits({}), (Size{title.width + 20, title.height + 10}));
}

}  // namespace
