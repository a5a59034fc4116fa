#pragma once

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"

namespace kit {

// A clean main loop on the virtual clock and a fresh application for every test.
class UiCoreFixture : public testing::Test {
protected:
    void SetUp() override {
        loop.reset();
        loop.useVirtualClock(true);
        Application::shared().reset();
    }
    void TearDown() override {
        Application::shared().reset();
        loop.reset();
        loop.useVirtualClock(false);
    }
    void advance(double seconds) { loop.advance(seconds); }

    RunLoop& loop = RunLoop::main();
};

}  // namespace kit
