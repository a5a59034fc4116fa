/*
 * Tests interactive controls on a shown 375 x 667 window. The main run loop runs on the virtual
 * clock, so timers and deferred work fire only when advance is called. The fixture resets the run
 * loop, the application and the device before each test, and hides the window afterwards.
 * CarouselTest feeds a carousel three banners, the middle one without a link, and records the
 * items its tap block receives. Other tests cover the scroll-to-top button, the phone alert and
 * the picker sheet with its delegate.
 */
#include <functional>

#include <gtest/gtest.h>

#include "client/core/PhoneAlert.h"
#include "client/core/TopButton.h"
#include "client/data/NotificationNames.h"
#include "client/ui/CarouselView.h"
#include "client/ui/QBPickerView.h"
#include "kit/base/Device.h"
#include "kit/base/NotificationCenter.h"
#include "kit/base/RunLoop.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

namespace qb {

namespace {

// Controls on a shown window, on the virtual clock.
class ControlTest : public ::testing::Test {
protected:
    // The screen size is set before any control is built, because the frames asserted below follow
    // it.
    ControlTest() {
        kit::RunLoop::main().reset();
        kit::RunLoop::main().useVirtualClock(true);
        kit::Application::shared().reset();
        kit::Device::current().reset();
        kit::Device::current().setScreenSize({375, 667});
        window->makeKeyAndVisible();
    }
    ~ControlTest() override {
        window->setHidden(true);
        kit::RunLoop::main().reset();
        kit::Application::shared().reset();
    }

    void advance(double seconds) { kit::RunLoop::main().advance(seconds); }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
};

// A minimal carousel item with a picture and a link; an empty url stands for an item without a
// link.
struct Banner : kit::Object {
    Banner(std::string p, std::string u) : pic(std::move(p)), url(std::move(u)) {}
    std::string pic, url;
};

class CarouselTest : public ControlTest {
protected:
    // The banners are a, an empty link and c. The tap block appends every item it receives.
    CarouselTest() {
        for (auto url : {"a", "", "c"}) banners.push_back(std::make_shared<Banner>("", url));
        carousel->setBlock([this](const std::shared_ptr<kit::Object>& item) { tapped.push_back(item); });
    }
    ~CarouselTest() override { carousel->stopAnnimation(); }

    int page() const { return carousel->pageControl()->currentPage(); }
    double offset() const { return carousel->contentOffset().x; }

    std::shared_ptr<CarouselView> carousel = CarouselView::initWithFrame({});
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<kit::Object>> tapped;
};

// Three items give four pages of content width, the extra page being a copy of the first item; the
// page control gets three pages. Once added to the window, the page control moves onto the window,
// and the carousel becomes full width and 140 high.
TEST_F(CarouselTest, DataBeforeBeingPlacedThenInTheWindow) {
    carousel->setData(banners);
    EXPECT_EQ(carousel->contentSize().width, 4 * 375);
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 3);
    window->addSubview(carousel);
    EXPECT_EQ(carousel->pageControl()->superview(), window.get());
    EXPECT_EQ(carousel->frame(), kit::Rect(0, 0, 375, 140));
}

// On a 414 x 736 screen at scale 3, the carousel is 168 high and its page control sits at y 128.
TEST_F(CarouselTest, TallScreenIsHigherWithALowerPageControl) {
    kit::Device::current().setScreenSize({414, 736});
    kit::Device::current().setScale(3);
    kit::Device::current().setCurrentModeSize(kit::Device::Dimensions{1242, 2208});
    auto tall = CarouselView::initWithFrame({});
    EXPECT_EQ(tall->frame().height(), 168);
    EXPECT_EQ(tall->pageControl()->frame().y(), 128);
}

// The second start call still leaves only one advance by 5 s. Ticks come every 5 s: page 1, then
// page 2, then at 15 s the copy of the first item, which reports page 0. Half a second after that
// slide, the offset is back at 0. After stop, the offset stays put.
TEST_F(CarouselTest, AutoAdvanceWrapsToTheFirstItem) {
    window->addSubview(carousel);
    carousel->setData(banners);
    carousel->startAnimation();
    carousel->startAnimation();
    advance(5.0);
    EXPECT_EQ(page(), 1);
    advance(0.5);
    EXPECT_EQ(offset(), 375);
    advance(10.0);
    EXPECT_EQ(page(), 0) << "the copy of the first item shows page 0";
    advance(0.5);
    EXPECT_EQ(offset(), 0) << "after the slide to the copy it stands on the first item";
    EXPECT_EQ(page(), 0);
    carousel->stopAnnimation();
    advance(20);
    EXPECT_EQ(offset(), 0);
}

// A drag in progress holds the carousel still: 11 s, more than two tick periods, leave both the
// offset and the page unchanged.
TEST_F(CarouselTest, NoTicksWhileDragging) {
    window->addSubview(carousel);
    carousel->setData(banners);
    carousel->startAnimation();
    window->sendTouch(kit::TouchPhase::Began, {300, 70});
    window->sendTouch(kit::TouchPhase::Moved, {280, 70});
    window->sendTouch(kit::TouchPhase::Moved, {270, 70});
    ASSERT_TRUE(carousel->isDragging());
    double held = offset();
    advance(11);
    EXPECT_EQ(offset(), held);
    EXPECT_EQ(page(), 0);
}

// Scrolling before 0 jumps to the copy of the first item at 3 * 375, which shows page 0. Scrolling
// past the copy jumps back to 0.
TEST_F(CarouselTest, ManualScrollWrapsBothWays) {
    window->addSubview(carousel);
    carousel->setData(banners);
    carousel->setContentOffset({-10, 0});
    EXPECT_EQ(offset(), 3 * 375);
    EXPECT_EQ(page(), 0);
    carousel->setContentOffset({3 * 375 + 10, 0});
    EXPECT_EQ(offset(), 0);
}

// Page 1 holds the banner with the empty url, so tapping it calls nothing. Page 3, the copy, hands
// the first banner to the block.
TEST_F(CarouselTest, TapsReachTheBlockOnlyWithALink) {
    window->addSubview(carousel);
    carousel->setData(banners);
    auto tapPage = [&](int index) {
        carousel->setContentOffset({index * 375.0, 0});
        EXPECT_TRUE(qbtest::tapAt({100, 70}));
        advance(1);
    };
    tapPage(1);
    EXPECT_TRUE(tapped.empty()) << "an item without a link does nothing";
    tapPage(3);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], banners[0]) << "the extra last page is the first item";
}

// The button ignores the frame passed in and sits 50 x 50 in the bottom-right corner. A tap
// scrolls the list to the offset given by setOffsetY, posts ResetToZero once and hides the button.
// After the list is dropped and detached, scroToTop still posts and hides.
TEST_F(ControlTest, TopButtonScrollsBackPostsResetAndHides) {
    auto list = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, 375, 667));
    list->setContentSize({375, 5000});
    list->setContentOffset({0, 2000});
    auto button = TopButton::initWithFrame({1, 2, 3, 4}, list);
    window->addSubview(list);
    window->addSubview(button);
    EXPECT_EQ(button->frame(), kit::Rect(325, 617, 50, 50));
    int resets = 0;
    auto observer = std::make_shared<int>();
    kit::NotificationCenter::defaultCenter().addObserver<ResetToZero>(observer,
                                                                      [&](const ResetToZero&) { ++resets; });
    button->setOffsetY(-20);

    EXPECT_TRUE(qbtest::tap(*button));
    advance(1);
    EXPECT_EQ(list->contentOffset().y, -20);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(button->isHidden());

    list.reset();
    window->subviews().front()->removeFromSuperview();
    button->show();
    button->scroToTop();
    EXPECT_EQ(resets, 2) << "without its scroll view it still posts and hides";
    EXPECT_TRUE(button->isHidden());
}

// Cancel opens nothing. The call button opens a tel URL in which the spaces of the title are
// percent-encoded. Each case resets the application first, so the opened URLs are compared from
// empty.
TEST_F(ControlTest, PhoneAlertCallsOnlyWithTheCallButton) {
    struct Case {
        const char* button;
        std::vector<std::string> opened;
    };
    const Case cases[] = {{"取消", {}}, {"呼叫", {"tel://400%20820%208820"}}};
    for (const auto& c : cases) {
        kit::Application::shared().reset();
        PhoneAlert::initWithTitle("400 820 8820");
        auto shown = kit::Alert::visibleAlerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->title(), "400 820 8820");
        EXPECT_TRUE(shown[0]->clickButtonWithTitle(c.button));
        advance(1);
        EXPECT_EQ(kit::Application::shared().openedURLs(), c.opened) << c.button;
    }
}

// Records every confirmed title and answers true.
struct PickerDelegate : QBPickerViewDelegate {
    std::optional<bool> pickerViewConfirmClickedTitle(QBPickerView&, const std::string& title) override {
        chosen.push_back(title);
        return true;
    }
    std::vector<std::string> chosen;
};

// The sheet is full width and 256 high, at the bottom of the 667-point screen. Confirm without
// moving a row reports the first title. Selecting row 2 reports nothing until confirm, and cancel
// reports nothing. Both buttons hide the sheet, and confirm on an empty sheet hides it without
// reporting.
TEST_F(ControlTest, PickerReportsTheSelectedTitleAndHides) {
    auto sheet = QBPickerView::initWithDataArray({"工商银行", "建设银行", "农业银行"});
    auto delegate = std::make_shared<PickerDelegate>();
    sheet->setDelegate(delegate);
    window->addSubview(sheet);
    EXPECT_EQ(sheet->frame(), kit::Rect(0, 667 - 256, 375, 256));

    EXPECT_TRUE(qbtest::tap(sheet->confirm()));
    EXPECT_EQ(delegate->chosen, std::vector<std::string>{"工商银行"}) << "no row moved: the first";
    EXPECT_TRUE(sheet->isHidden());

    sheet->setHidden(false);
    sheet->pickerView().tapRow(2, 0);
    EXPECT_TRUE(delegate->chosen.size() == 1) << "choosing a row reports nothing by itself";
    EXPECT_TRUE(qbtest::tap(sheet->confirm()));
    EXPECT_EQ(delegate->chosen.back(), "农业银行");

    sheet->setHidden(false);
    EXPECT_TRUE(qbtest::tap(sheet->cancel()));
    EXPECT_EQ(delegate->chosen.size(), 2u);
    EXPECT_TRUE(sheet->isHidden());

    auto empty = QBPickerView::initWithDataArray({});
    empty->setDelegate(delegate);
    window->addSubview(empty);
    EXPECT_TRUE(qbtest::tap(empty->confirm()));
    EXPECT_EQ(delegate->chosen.size(), 2u);
    EXPECT_TRUE(empty->isHidden());
}

// A sheet made by plain construction and one made with titles both hide on either button. On
// confirm, only the sheet with titles reports its first title; the plain one reports nothing.
TEST_F(ControlTest, PickerButtonsAnswerTapsHoweverTheSheetWasMade) {
    struct Case {
        const char* made;
        std::function<std::shared_ptr<QBPickerView>()> make;
        std::vector<std::string> reported;  // by "确定"
    };
    const std::vector<Case> cases = {
        {"plain", [] { return std::make_shared<QBPickerView>(); }, {}},
        {"with titles",
         [] {
             return QBPickerView::initWithDataArray({"中国银行", "建设银行"});
         },
         {"中国银行"}},
    };
    auto tap = [](kit::View& button) { EXPECT_TRUE(qbtest::tap(button)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        auto sheet = c.make();
        auto delegate = std::make_shared<PickerDelegate>();
        sheet->setDelegate(delegate);
        window->addSubview(sheet);
        window->layoutIfNeeded();

        tap(sheet->cancel());
        EXPECT_TRUE(sheet->isHidden()) << "取消";
        sheet->setHidden(false);
        tap(sheet->confirm());
        EXPECT_TRUE(sheet->isHidden()) << "确定";
        EXPECT_EQ(delegate->chosen, c.reported);
        sheet->removeFromSuperview();
    }
}

}  // namespace

}  // namespace qb
