#include <cstdlib>

#include <gtest/gtest.h>

#include "client/core/PhoneAlert.h"
#include "client/core/TopButton.h"
#include "client/toolbox/ChooseOneButton.h"
#include "client/toolbox/CycleImageView.h"
#include "client/toolbox/LabelRotateView.h"
#include "client/toolbox/LemonRotateView.h"
#include "client/ui/CarouselView.h"
#include "client/ui/QBPickerView.h"
#include "kit/base/Device.h"
#include "kit/base/RunLoop.h"
#include "kit/gfx/CairoCanvas.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Window.h"
#include "tests/support/Screen.h"

namespace qb {

namespace {

// A phone-sized key window on a virtual clock, as the host shows it.
std::shared_ptr<kit::Window> galleryWindow() {
    kit::RunLoop::main().reset();
    kit::RunLoop::main().useVirtualClock(true);
    kit::Application::shared().reset();
    kit::Device::current().reset();
    kit::Device::current().setScreenSize({375, 667});

    auto window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    window->setBackgroundColor(kit::Color::rgb255(236, 237, 239));
    window->makeKeyAndVisible();
    return window;
}

// The screen drawn as the host draws it; written to the file named by `variable` when it is set.
void drawScreen(kit::CairoCanvas& canvas, const char* variable) {
    canvas.clear(kit::Color::black());
    kit::Application::shared().draw(canvas);
    if (const char* file = std::getenv(variable)) {
        EXPECT_TRUE(canvas.writePNG(file));
    }
}

// The shared controls on one screen, drawn as the host draws it. With QB_GALLERY_SHOT set to a file
// name the picture is written there.
TEST(GalleryShot, CarouselPickerAndCallAlert) {
    auto window = galleryWindow();

    auto carousel = CarouselView::initWithFrame({});
    window->addSubview(carousel);
    carousel->setData(std::vector<CarouselItem>{{"", "a", nullptr}, {"", "b", nullptr}, {"", "c", nullptr}});
    const kit::Color colors[] = {kit::Color::rgb255(255, 165, 79), kit::Color::rgb255(91, 173, 255),
                                 kit::Color::rgb255(255, 112, 150), kit::Color::rgb255(255, 165, 79)};
    for (int i = 0; i < 4; ++i)
        std::dynamic_pointer_cast<kit::ImageView>(carousel->viewWithTag(CarouselView::kFirstPageTag + i))
            ->setImage(kit::Image::filled({375, 140}, colors[i]));

    auto fishes = std::make_shared<CycleImageView>(kit::Rect(0, 150, 375, 100));
    window->addSubview(fishes);
    auto top = TopButton::initWithFrame({}, {});
    top->setFrame({315, 330, 50, 50});
    window->addSubview(top);
    auto sheet = QBPickerView::initWithDataArray({"工商银行", "建设银行", "农业银行", "中国银行"});
    window->addSubview(sheet);
    sheet->pickerView().selectRow(1, 0, false);

    PhoneAlert::initWithTitle("400-820-8820");
    kit::RunLoop::main().advance(1);

    kit::CairoCanvas canvas({375, 667}, 2);
    drawScreen(canvas, "QB_GALLERY_SHOT");

    ASSERT_EQ(kit::Alert::visibleAlerts().size(), 1u);
    EXPECT_NE(canvas.pixel(375, 330), canvas.pixel(10, 1000)) << "the alert panel stands out";
    kit::Alert::visibleAlerts()[0]->dismiss(0, false);
    window->setHidden(true);
    carousel->stopAnnimation();
    kit::RunLoop::main().reset();
}

// The sort selector (after a tap on "Distance"), a title in each look and the lemon spinner at rest.
// With QB_GALLERY_SHOT_TOOLBOX set to a file name the picture is written there.
TEST(GalleryShot, SortSelectorRotatingLabelsAndLemon) {
    auto window = galleryWindow();

    auto selector = std::make_shared<ChooseOneButton>(kit::Rect(0, 64, 375, 40));
    selector->setBackgroundColor(kit::Color::whiteColor());
    window->addSubview(selector);
    EXPECT_TRUE(qbtest::tap(*std::dynamic_pointer_cast<kit::Button>(selector->viewWithTag(18))));

    auto normal = std::make_shared<LabelRotateView>(kit::Rect(0, 130, 187, 40));
    auto disabled = std::make_shared<LabelRotateView>(kit::Rect(188, 130, 187, 40));
    for (const auto& label : {normal, disabled}) {
        label->setBackgroundColor(kit::Color::whiteColor());
        label->setTitle("快餐 Snacks");
        window->addSubview(label);
    }
    normal->changeToNormalStateAnimated(false);  // leaves the disabled title faintly behind
    disabled->changeToDisableStateAnimated(false);

    auto lemon = std::make_shared<LemonRotateView>(kit::Rect(162, 260, 50, 50));
    window->addSubview(lemon);
    lemon->buildView();
    lemon->show();
    kit::RunLoop::main().advance(1);

    kit::CairoCanvas canvas({375, 667}, 2);
    drawScreen(canvas, "QB_GALLERY_SHOT_TOOLBOX");

    EXPECT_NE(canvas.pixel(416, 570), canvas.pixel(416, 900)) << "the lemon's ring is drawn at rest";
    window->setHidden(true);
    kit::RunLoop::main().reset();
}

}  // namespace

}  // namespace qb
