#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Application.h"

namespace qb {

// The screen drawn as the host draws it, at scale 2, written to `name`: with QB_SHOTS_DIR set the
// picture stays there (to look at by eye); otherwise it goes to a temporary folder.
inline std::unique_ptr<kit::CairoCanvas> screenShot(kit::Size screen, const std::string& name) {
    auto canvas = std::make_unique<kit::CairoCanvas>(screen, 2);
    canvas->clear(kit::Color::black());
    kit::Application::shared().draw(*canvas);
    const char* dir = std::getenv("QB_SHOTS_DIR");
    auto path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/" + name;
    EXPECT_TRUE(canvas->writePNG(path)) << path;
    return canvas;
}

}  // namespace qb
