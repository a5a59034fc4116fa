#pragma once

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapService.h"

// Every stand-in test starts from a clean main loop on a virtual clock and fresh services.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
    }
    void TearDown() override {
        kit::LocationManager::shared().reset();
        kit::MapService::shared().reset();
        kit::RunLoop::main().reset();
    }
    void advance(double seconds) { kit::RunLoop::main().advance(seconds); }
};
