#include "sim/ScreenWindow.h"

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextField.h"
#include "sim/DesktopWindow.h"
#include "sim/Driver.h"
#include "sim/GalleryAppDelegate.h"
#include "sim/Host.h"

namespace {

// A desktop window that counts the frames it is given; the test resizes or uncovers it, and
// presses its keys, as a window manager and a user would.
class CountingWindow : public sim::DesktopWindow {
public:
    double scale() const override { return 1; }
    void present(const unsigned char*, int) override { ++frames; }
    bool pollEvents() override {
        if (std::exchange(exposeNext, false) && onExposed) onExposed();
        for (auto key : std::exchange(keysNext, {}))
            if (onEditingKey) onEditingKey(key);
        return true;
    }

    int frames = 0;
    bool exposeNext = false;
    std::vector<sim::EditingKey> keysNext;
};

// The gallery on the virtual clock, shown in a counting window.
class ScreenWindowTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder =
            std::filesystem::temp_directory_path() / ("quimbrel-window-test-" + std::to_string(random()));
        sim::Options options;
        options.appDelegate = sim::GalleryAppDelegate::kClassName;
        options.virtualClock = true;
        options.home = (folder / "home").string();
        options.scale = 1;
        host = std::make_unique<sim::Host>(options);
        auto started = host->start();
        ASSERT_TRUE(started.ok()) << started.error().message;
        driver = std::make_unique<sim::Driver>(*host);
        auto counting = std::make_unique<CountingWindow>();
        window = counting.get();
        screen = std::make_unique<sim::ScreenWindow>(*host, *driver, std::move(counting));
        frames(10);  // whatever the start still animates settles
    }
    void TearDown() override {
        screen.reset();
        driver.reset();
        host.reset();
        std::filesystem::remove_all(folder);
    }
    void frames(int count) { kit::RunLoop::main().advance(count * sim::ScreenWindow::kFrameInterval); }

    std::filesystem::path folder;
    std::unique_ptr<sim::Host> host;
    std::unique_ptr<sim::Driver> driver;
    std::unique_ptr<sim::ScreenWindow> screen;
    CountingWindow* window = nullptr;
};

// An unchanged screen is not sent again, but a window that was resized or uncovered gets the next
// frame whatever it holds: what it shows is where the clicks land.
TEST_F(ScreenWindowTest, AWindowThatLostItsPictureGetsTheNextFrame) {
    int before = window->frames;
    ASSERT_GE(before, 1) << "the first frame shows at once";
    frames(5);
    EXPECT_EQ(window->frames, before) << "nothing changed";
    window->exposeNext = true;
    frames(1);
    EXPECT_EQ(window->frames, before + 1);
    frames(5);
    EXPECT_EQ(window->frames, before + 1);
}

// The window's editing keys work on the field that has the focus.
TEST_F(ScreenWindowTest, EditingKeysEditTheFocusedField) {
    auto field = kit::View::make<kit::TextField>(kit::Rect{20, 100, 335, 40});
    auto* gallery = dynamic_cast<sim::GalleryAppDelegate*>(kit::Application::shared().delegate().get());
    ASSERT_TRUE(gallery);
    gallery->window()->addSubview(field);
    field->setText("abcd");
    ASSERT_TRUE(field->becomeFirstResponder());
    using sim::EditingKey;
    window->keysNext = {EditingKey::Left, EditingKey::Backspace, EditingKey::Home,     EditingKey::Delete,
                        EditingKey::End,  EditingKey::Right,     EditingKey::Backspace};
    frames(1);
    EXPECT_EQ(field->text(), "b");
    EXPECT_EQ(field->caretPosition(), 1u);
}

}  // namespace
