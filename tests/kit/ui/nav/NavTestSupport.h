#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

namespace kit::navtest {

// The callbacks pages heard, in order, as "<page>.<callback>".
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

// A page that writes every lifecycle callback into a journal.
class JournalPage : public ViewController {
public:
    JournalPage(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    const std::string& name() const { return name_; }
    int loads = 0;

protected:
    void viewDidLoad() override {
        ++loads;
        note("didLoad");
    }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void willMoveToParent(ViewController* parent) override { note(parent ? "willMove" : "willMoveNil"); }
    void didMoveToParent(ViewController* parent) override { note(parent ? "didMove" : "didMoveNil"); }

private:
    void note(const std::string& what) { journal_.add(name_ + "." + what); }
    std::string name_;
    Journal& journal_;
};

// Virtual clock, a clean application and a visible phone-sized window.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(true);
        Application::shared().reset();
        window = std::make_shared<Window>(Rect(0, 0, 375, 667));
        window->setHidden(false);
    }
    void TearDown() override {
        advance(1);  // lets running transitions end: their completions hold the pages
        window->setRootViewController(nullptr);
        window.reset();
        Application::shared().reset();
        RunLoop::main().reset();
        RunLoop::main().useVirtualClock(false);
    }
    void advance(double seconds) { RunLoop::main().advance(seconds); }

    // A finger moving from `from` to `to` in `steps` equal moves over `seconds`, then lifting.
    void drag(Point from, Point to, int steps = 10, double seconds = 0.2, bool lift = true) {
        window->sendTouch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            advance(seconds / steps);
            double t = double(i) / steps;
            window->sendTouch(TouchPhase::Moved,
                              {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        if (lift) window->sendTouch(TouchPhase::Ended, to);
    }
    void tap(Point point) { EXPECT_TRUE(qbtest::tapAt(point)); }

    std::shared_ptr<Window> window;
    Journal journal;
};

}  // namespace kit::navtest
