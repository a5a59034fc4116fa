/*
 * Checks the view tree. It covers subview order after each insert and move, reparenting and
 * refusing cycles, tag search, and the window move hooks reaching the whole subtree. It also
 * checks that Window::draw lays out only marked views and that hitTest skips views that take no
 * touches. Subviews are listed back to front, and both drawing order and hit testing follow that
 * order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

// Lists the subviews' tags back to front, the order the assertions below use.
std::vector<int> tagsOf(const View& view) {
    std::vector<int> tags;
    for (auto& subview : view.subviews()) tags.push_back(subview->tag());
    return tags;
}

// Makes a 10 x 10 view carrying `tag`, so order and search can be read from tags.
std::shared_ptr<View> tagged(int tag) {
    auto view = View::make(Rect{0, 0, 10, 10});
    view->setTag(tag);
    return view;
}

// Adding an existing subview moves it to the front. insertSubview with index 99, past the end,
// appends b at the front.
TEST(ViewHierarchy, OrderOperations) {
    auto parent = View::make();
    auto a = tagged(1), b = tagged(2), c = tagged(3), d = tagged(4);
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 1, 2}));
    parent->insertSubviewAbove(d, c.get());
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 4, 1, 2}));
    parent->addSubview(c);  // again: to the front
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 1, 2, 3}));
    parent->insertSubviewBelow(c, a.get());
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 3, 1, 2}));
    parent->sendSubviewToBack(b.get());
    parent->bringSubviewToFront(d.get());
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 3, 1, 4}));
    parent->insertSubview(b, 99);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 1, 4, 2}));
}

// Adding child to second first removes it from first. Adding a view's own ancestor or itself is
// ignored and leaves both trees unchanged.
TEST(ViewHierarchy, AddingMovesAViewAndRefusesCycles) {
    auto first = View::make(), second = View::make(), child = View::make();
    first->addSubview(child);
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(child->superview(), second.get());

    child->addSubview(second);  // second is child's ancestor
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(second->superview(), nullptr);

    std::weak_ptr<View> weak = child;
    child->removeFromSuperview();
    EXPECT_EQ(child->superview(), nullptr);
    child.reset();
    // After removal only the local pointer held child, so resetting it frees the view.
    EXPECT_TRUE(weak.expired());  // the parent no longer holds it
}

// Both `leaf` and `later` carry tag 5; `leaf` is found because the search goes down `branch`
// before reaching the later sibling.
TEST(ViewHierarchy, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = tagged(7);
    auto branch = tagged(1), leaf = tagged(5), later = tagged(5);
    root->addSubview(branch);
    branch->addSubview(leaf);
    root->addSubview(later);
    EXPECT_EQ(root->viewWithTag(7), root);
    EXPECT_EQ(root->viewWithTag(5), leaf);
    EXPECT_EQ(root->viewWithTag(9), nullptr);
}

// Logs the hooks it receives under its name.
class Recorder : public View {
public:
    explicit Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void willMoveToWindow(Window* window) override { log_.push_back(name_ + (window ? " will+" : " will-")); }
    void didMoveToWindow() override { log_.push_back(name_ + (window() ? " did+" : " did-")); }
    void layoutSubviews() override { log_.push_back(name_ + " layout"); }

private:
    std::string name_;
    // Held by reference, so the log vector must outlive the recorder; each test declares it first.
    std::vector<std::string>& log_;
};

// Every will-hook in the subtree runs before any did-hook, parent before child. Moving within one
// window calls neither.
TEST(ViewHierarchy, WindowChangesReachTheWholeSubtree) {
    std::vector<std::string> log;
    auto window = std::make_shared<Window>();
    auto parent = std::make_shared<Recorder>("parent", log);
    auto child = std::make_shared<Recorder>("child", log);
    parent->addSubview(child);
    EXPECT_TRUE(log.empty());  // no window involved

    window->addSubview(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent will+", "child will+", "parent did+", "child did+"}));
    EXPECT_EQ(child->window(), window.get());

    log.clear();
    auto other = View::make();
    window->addSubview(other);
    other->addSubview(parent);  // same window: nothing to tell
    EXPECT_TRUE(log.empty());

    parent->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"parent will-", "child will-", "parent did-", "child did-"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST(ViewHierarchy, WindowLaysOutMarkedViewsBeforeDrawing) {
    // Discards every drawing call, so the log shows only the layout done by Window::draw.
    struct NullCanvas : Canvas {
        void save() override {}
        void restore() override {}
        void concat(const AffineTransform&) override {}
        void clip(const Path&) override {}
        void setAlpha(double) override {}
        void beginGroup(double) override {}
        void endGroup() override {}
        void fill(const Path&, const Color&) override {}
        void stroke(const Path&, const Color&, const StrokeStyle&) override {}
        void drawImage(const Image&, const Rect&, ContentMode) override {}
        void drawText(const std::string&, const Rect&, const TextStyle&) override {}
    } canvas;
    std::vector<std::string> log;
    auto window = std::make_shared<Window>();
    auto parent = std::make_shared<Recorder>("parent", log);
    auto child = std::make_shared<Recorder>("child", log);
    window->addSubview(parent);
    parent->addSubview(child);
    log.clear();
    window->draw(canvas);
    // Newly attached views are laid out on the first draw, parent before child; a second draw
    // finds nothing marked.
    EXPECT_EQ(log, (std::vector<std::string>{"parent layout", "child layout"}));

    log.clear();
    window->draw(canvas);
    EXPECT_TRUE(log.empty());

    // A size change marks the child for layout, but moving the centre does not, so only "child
    // layout" follows.
    child->setFrame({0, 0, 20, 20});  // a new size marks the view
    child->setCenter({50, 50});       // a move does not
    window->draw(canvas);
    EXPECT_EQ(log, (std::vector<std::string>{"child layout"}));
}

struct HitCase {
    const char* name;
    std::function<void(View& target)> setup;
    bool hits;
};

class HitTesting : public testing::TestWithParam<HitCase> {};

// `behind` covers the same point, so when the target is skipped the hit must fall to `behind`.
TEST_P(HitTesting, SkipsViewsThatTakeNoTouches) {
    auto root = View::make(Rect{0, 0, 300, 300});
    auto behind = View::make(Rect{0, 0, 300, 300});
    auto target = View::make(Rect{100, 100, 50, 50});
    root->addSubview(behind);
    root->addSubview(target);
    GetParam().setup(*target);
    auto hit = root->hitTest({120, 120});
    EXPECT_EQ(hit == target, GetParam().hits);
    if (!GetParam().hits) {
        EXPECT_EQ(hit, behind);
    }
}

// Scaling by 0.1 around the centre (125, 125) leaves 122.5..127.5, which misses 120. Scaling by
// 0.9 leaves 102.5..147.5, which contains it. An alpha of 0.005 is skipped, while 0.02 still takes
// touches.
INSTANTIATE_TEST_SUITE_P(
    Views, HitTesting,
    testing::Values(
        HitCase{"plain", [](View&) {}, true}, HitCase{"hidden", [](View& v) { v.setHidden(true); }, false},
        HitCase{"nearlyClear", [](View& v) { v.setAlpha(0.005); }, false},
        HitCase{"faint", [](View& v) { v.setAlpha(0.02); }, true},
        HitCase{"notInteractive", [](View& v) { v.setUserInteractionEnabled(false); }, false},
        HitCase{"shrunk", [](View& v) { v.setTransform(AffineTransform::scale(0.1, 0.1)); }, false},
        HitCase{"grown", [](View& v) { v.setTransform(AffineTransform::scale(0.9, 0.9)); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// At (120, 120) `sticking` covers the point but `box` does not, so the search never reaches
// `sticking` and root is returned.
TEST(HitTesting, SubviewsOutsideTheirSuperviewAreOutOfReach) {
    auto root = View::make(Rect{0, 0, 300, 300});
    auto box = View::make(Rect{0, 0, 100, 100});
    auto sticking = View::make(Rect{80, 80, 60, 60});
    root->addSubview(box);
    box->addSubview(sticking);
    EXPECT_EQ(root->hitTest({90, 90}), sticking);
    EXPECT_EQ(root->hitTest({120, 120}), root);
}

// Turning interaction off on the parent also removes its child from hit testing, so root takes the
// touch.
TEST(HitTesting, NonInteractiveParentHidesItsChildren) {
    auto root = View::make(Rect{0, 0, 300, 300});
    auto parent = View::make(Rect{0, 0, 100, 100});
    auto child = View::make(Rect{0, 0, 50, 50});
    root->addSubview(parent);
    parent->addSubview(child);
    parent->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({10, 10}), root);
}

}  // namespace
}  // namespace kit
