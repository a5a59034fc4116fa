/*
 * Drives ShowHUD's ways of putting HUDs over a view and checks each HUD's look, lifetime and
 * placement on the harness's virtual clock. The fixture shows a window holding a host view. Each
 * test calls a ShowHUD form, inspects the kit::Hud found on the host, then either advances time
 * past its duration or calls hide() on the handed-back ShowHUD. It then waits out the fade so the
 * next case starts with no HUD. The timed forms checked here hand back nothing and hide
 * themselves. Two tests render the window with screenShot and read pixels to check wrapped toast
 * text and the loading picture.
 */
#include "client/core/ShowHUD.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/core/LoadingRotateView.h"
#include "client/core/WeakDictionary.h"
#include "kit/ui/BasicAnimation.h"
#include "kit/ui/Hud.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "tests/client/ClientTest.h"
#include "tests/client/ScreenShot.h"

namespace qb {
namespace {

// HUDs over a shown window on the harness's virtual clock; `host` is the view they cover.
class ShowHUDTest : public ClientTest {
protected:
    // Every test starts with the host inside a key, visible window; the destructor hides the
    // window again.
    ShowHUDTest() {
        window->makeKeyAndVisible();
        window->addSubview(host);
    }
    ~ShowHUDTest() override { window->setHidden(true); }

    // Moves the harness clock, so durations and fades are checked without real waiting.
    void advance(double seconds) { app.advance(seconds); }
    std::vector<std::shared_ptr<kit::Hud>> huds() const { return kit::Hud::allHUDsForView(*host); }
    // Expects exactly one HUD and answers it, or null when there is none, so the callers'
    // ASSERT_TRUE stops the case instead of dereferencing nothing.
    std::shared_ptr<kit::Hud> onlyHud() const {
        auto shown = huds();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? nullptr : shown.front();
    }

    std::shared_ptr<kit::Window> window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    std::shared_ptr<kit::View> host = std::make_shared<kit::View>(kit::Rect(0, 0, 375, 618));
};

// A HUD fades in over 0.3 s and, once hidden, fades out over 0.3 s and leaves its view; the
// tests wait a moment longer than that.
constexpr double kFade = kit::Hud::kAnimationDuration + 0.01;

// An empty text and no text both give a spinner with an empty label. The loading HUD starts at
// opacity 0 and reaches 1 after one fade. It survives ten minutes of clock, and on hide() it stops
// showing at once but stays in the host until the fade ends.
TEST_F(ShowHUDTest, TheLoadingHudShowsASpinnerWithItsTextUntilItsOwnerHidesIt) {
    struct Case {
        std::optional<std::string> text;
        const char* label;
    };
    for (const auto& [text, label] :
         std::vector<Case>{{"全力加载中...", "全力加载中..."}, {"", ""}, {std::nullopt, ""}}) {
        SCOPED_TRACE(label);
        auto loading = ShowHUD::showText(text, nullptr, host);
        ASSERT_TRUE(loading);
        auto hud = onlyHud();
        ASSERT_TRUE(hud);
        // The ShowHUD hands back the same kit::Hud found on the host, so its hide() acts on that
        // HUD.
        EXPECT_EQ(hud, loading->hud());
        EXPECT_EQ(hud->frame(), host->bounds()) << "it covers its host";
        EXPECT_EQ(hud->mode(), kit::HudMode::Indeterminate) << "a spinner, with or without a text";
        EXPECT_EQ(hud->labelText(), label);
        EXPECT_EQ(hud->cornerRadius(), 4);
        EXPECT_EQ(hud->margin(), 10);
        EXPECT_EQ(hud->animationType(), kit::HudAnimation::Fade);
        EXPECT_TRUE(hud->isShowing());
        EXPECT_NEAR(hud->layer().presentation().opacity, 0, 1e-9) << "it fades in";
        advance(kFade);
        EXPECT_EQ(hud->layer().presentation().opacity, 1);

        advance(600);
        EXPECT_EQ(huds().size(), 1u) << "nothing but its owner hides it";
        loading->hide();
        EXPECT_FALSE(hud->isShowing());
        EXPECT_EQ(hud->superview(), host.get()) << "it fades out first";
        advance(kFade);
        EXPECT_TRUE(huds().empty());
        loading->hide();  // a second hide finds nothing to do
    }
}

// Both toast forms show a kit::Label as the HUD's custom view: no wider than 200 points,
// numberOfLines 0, centred, and white unless a colour is passed. The coloured form also sets an
// 18-point system font.
TEST_F(ShowHUDTest, ToastsShowTheirTextInAWrappedLabelAndGoAfterTheirDuration) {
    const std::string longText = "配送地址不在店铺的配送范围内，请重新选择配送地址或者换一家店铺";
    struct Case {
        std::string text;
        std::optional<kit::Color> color;  // the coloured form, or the plain one
        double duration;
        kit::Color expectedColor;
    };
    const kit::Color red = kit::Color::rgb255(255, 0, 0);
    const std::vector<Case> cases = {
        {"领取成功", std::nullopt, 2.0, kit::Color::whiteColor()},
        {longText, std::nullopt, 3.0, kit::Color::whiteColor()},
        {"没有找到相关地址", red, 1.5, red},
        {"", std::nullopt, 0.5, kit::Color::whiteColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.color)
            ShowHUD::showOnlyCustomInfoWithString(c.text, *c.color, nullptr, c.duration, host);
        else
            ShowHUD::showOnlyCustomInfoWithString(c.text, nullptr, c.duration, host);
        auto hud = onlyHud();
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->mode(), kit::HudMode::CustomView);
        EXPECT_TRUE(hud->labelText().empty()) << "the text is the custom view's, not the HUD's label";
        auto label = std::dynamic_pointer_cast<kit::Label>(hud->customView());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_LE(label->frame().width(), 200) << "at most 200 wide, sized to its text";
        EXPECT_EQ(label->numberOfLines(), 0);
        EXPECT_EQ(label->textAlignment(), kit::TextAlignment::Center);
        EXPECT_EQ(label->textColor(), c.expectedColor);
        if (c.color) {
            EXPECT_EQ(label->font(), kit::Font::systemFont(18));
        }
        // The long delivery-range message must take more than two line heights inside the
        // 200-point label.
        if (c.text == longText) {
            EXPECT_GT(label->frame().height(), 2 * label->font().lineHeight()) << "a long text wraps";
        }

        // Brackets the end of the duration by 0.01 on each side: still showing just before, hiding
        // just after.
        advance(c.duration - 0.01);
        EXPECT_TRUE(hud->isShowing()) << "it stays for its whole duration";
        advance(0.02);
        EXPECT_FALSE(hud->isShowing());
        advance(kFade);
        EXPECT_TRUE(huds().empty());
    }
}

// The rows of text a toast draws: bands of pixel rows, in the label's box, holding the white text's
// ink over the dark panel; each with the first and last inked column.
struct InkBand {
    // Row and column bounds in device pixels, inclusive at both ends.
    int top, bottom, left, right;
};
// Walks the box row by row after scaling it to device pixels. A pixel counts as ink when bits 24
// to 31 of its value are at least 0xA0. A row with ink starts a band or extends the current one,
// widening its columns; a row without ink ends it. For example, rows 10, 11 and 12 inked over
// columns 5–20, 4–18 and 6–22 make one band {10, 12, 4, 22}.
std::vector<InkBand> textBands(const kit::CairoCanvas& canvas, const kit::Rect& box) {
    std::vector<InkBand> bands;
    double s = canvas.scale();
    bool inBand = false;
    for (int y = int(box.minY() * s); y < int(box.maxY() * s); ++y) {
        int left = -1, right = -1;
        for (int x = int(box.minX() * s); x < int(box.maxX() * s); ++x) {
            if ((canvas.pixel(x, y) >> 24) < 0xA0) continue;
            if (left < 0) left = x;
            right = x;
        }
        if (left < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.push_back({y, y, left, right});
        inBand = true;
        InkBand& band = bands.back();
        band = {band.top, y, std::min(band.left, left), std::max(band.right, right)};
    }
    return bands;
}

// The toast's label is 200 points wide in the system font of 17 points. A text measured to fit on
// one line is drawn on one line, also one that fills the label to a hair; twelve full-width
// characters take 204 points, so the refusal "验证码已失效，请重新获取" is measured to two lines and
// drawn on two, its last character alone.
TEST_F(ShowHUDTest, AToastDrawsItsTextOnTheLinesItWasMeasuredTo) {
    // Gives the window a fixed background so the screenshot has a known colour behind the panel.
    window->setBackgroundColor(kit::Color::whiteColor());
    struct Case {
        std::string text;
        std::size_t lines;
        double lastLineWidth;  // in points, as the metrics give it
    };
    const kit::Font font = kit::Font::systemFont(17);
    // At 17 points a character, eleven characters span 187 points. The second text adds narrow
    // characters to the eleven, and the third's twelfth character stands alone on its second line,
    // 17 points wide.
    const std::vector<Case> cases = {
        {"验证码已失效，请重新获", 1, 187},
        {"验证码已失效，请重新获..i", 1, font.widthOf("验证码已失效，请重新获..i")},
        {"验证码已失效，请重新获取", 2, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Guards the table: a row whose measured width is at most 200 must be a one-line row, so
        // each row tests what it claims.
        ASSERT_EQ(font.widthOf(c.text) <= 200, c.lines == 1);
        ShowHUD::showOnlyCustomInfoWithString(c.text, nullptr, 2.0, host);
        advance(kFade);
        auto label = onlyHud()->customView();
        ASSERT_TRUE(label);
        // The label's height is whole lines rounded up: two lines give ceil(2 × lineHeight).
        EXPECT_DOUBLE_EQ(label->frame().height(), std::ceil(double(c.lines) * font.lineHeight()));
        auto canvas = screenShot({375, 667}, "show-hud-toast.png");
        // Converts the label's bounds to window coordinates, the space the screenshot is drawn in.
        auto bands = textBands(*canvas, label->convertRect(label->bounds(), nullptr));
        ASSERT_EQ(bands.size(), c.lines);
        // The band's width is in device pixels; dividing by the canvas scale gives points, with 3
        // points of slack.
        EXPECT_NEAR((bands.back().right - bands.back().left) / canvas->scale(), c.lastLineWidth, 3);
        // Waits out the toast and its fade so the next case finds a single HUD.
        advance(2.0 + kFade);
    }
}

// The first toast runs from 0 to 3 s and the second from 1 to 2 s. At 2 s plus kFade only the
// second has gone; 1.1 s later the first has passed 3 s and most of its fade too.
TEST_F(ShowHUDTest, TwoToastsInARowStackAndEachGoesAfterItsOwnDuration) {
    ShowHUD::showOnlyCustomInfoWithString("第一条", nullptr, 3.0, host);
    advance(1);
    ShowHUD::showOnlyCustomInfoWithString("第二条", nullptr, 1.0, host);
    EXPECT_EQ(hudTexts(*host), (std::vector<std::string>{"第一条", "第二条"})) << "the newer on top";
    advance(1 + kFade);
    EXPECT_EQ(hudTexts(*host), std::vector<std::string>{"第一条"});
    advance(1.1);
    EXPECT_TRUE(huds().empty());
}

TEST_F(ShowHUDTest, TheOtherFormsShowTheirContentAndHideWhenTheyShould) {
    auto badge = std::make_shared<kit::View>(kit::Rect(0, 0, 40, 40));
    // Returns the same badge each time, so the HUD's custom view can be compared by pointer.
    auto makeBadge = [badge] { return badge; };
    struct Case {
        const char* form;
        std::function<std::shared_ptr<ShowHUD>()> show;  // answers the ShowHUD of the forms the caller hides
        kit::HudMode mode;
        const char* label;
        std::shared_ptr<kit::View> customView;
        std::optional<double> duration;
    };
    const std::vector<Case> cases = {
        {"text only", [&] { return ShowHUD::showTextOnlyConfigParameterInView("只有文字", nullptr, host); },
         kit::HudMode::Text, "只有文字", nullptr, std::nullopt},
        {"text only, empty", [&] { return ShowHUD::showTextOnlyConfigParameterInView("", nullptr, host); },
         kit::HudMode::Indeterminate, "", nullptr, std::nullopt},
        {"text only for a while",
         [&] {
             ShowHUD::showTextOnlyConfigParameterDurationInView("只有文字", nullptr, 2.0, host);
             return nullptr;
         },
         kit::HudMode::Text, "只有文字", nullptr, 2.0},
        {"spinner for a while",
         [&] {
             ShowHUD::showText("稍等", nullptr, 1.5, host);
             return nullptr;
         },
         kit::HudMode::Indeterminate, "稍等", nullptr, 1.5},
        {"custom view", [&] { return ShowHUD::showCustomView(makeBadge, nullptr, host); },
         kit::HudMode::CustomView, "", badge, std::nullopt},
        {"custom view for a while",
         [&] {
             ShowHUD::showCustomView(makeBadge, nullptr, 0.5, host);
             return nullptr;
         },
         kit::HudMode::CustomView, "", badge, 0.5},
    };
    // Each case either waits out its duration or, for a form that hands back a ShowHUD, checks
    // that it survives ten minutes and then hides it. Text-only with an empty text falls back to a
    // spinner, and the custom-view forms show the view the factory returns as is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto owner = c.show();
        EXPECT_EQ(owner == nullptr, c.duration.has_value()) << "only a HUD without a duration is handed back";
        auto hud = onlyHud();
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->mode(), c.mode);
        EXPECT_EQ(hud->labelText(), c.label);
        EXPECT_EQ(hud->customView(), c.customView);
        // Every form keeps corner radius 4 and margin 10.
        EXPECT_EQ(hud->cornerRadius(), 4);
        EXPECT_EQ(hud->margin(), 10);
        if (c.duration) {
            advance(*c.duration - 0.01);
            EXPECT_TRUE(hud->isShowing());
            advance(0.02 + kFade);
        } else {
            advance(600);
            EXPECT_TRUE(hud->isShowing());
            owner->hide();
            advance(kFade);
        }
        EXPECT_TRUE(huds().empty());
    }
}

// The block runs on the ShowHUD after the form's own settings and before the HUD shows. Its font,
// label colour and background therefore reach the HUD's label font, label colour and bezel colour.
TEST_F(ShowHUDTest, TheConfigurationBlockSeesTheHudBeforeItShowsAndZerosKeepTheHudsOwnLook) {
    ShowHUD::showText(
        "全力加载中...",
        [](ShowHUD& hud) {
            EXPECT_EQ(hud.text, "全力加载中...") << "the operation's own settings come first";
            EXPECT_EQ(hud.cornerRadius, 4);
            EXPECT_FALSE(hud.hud()->isShowing());
            hud.textFont = kit::Font::systemFont(14);
            hud.labelColor = kit::Color::rgb255(255, 0, 0);
            hud.backgroundColor = kit::Color::rgb255(0, 0, 255);
        },
        host);
    auto hud = onlyHud();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelFont(), kit::Font::systemFont(14));
    EXPECT_EQ(hud->labelColor(), kit::Color::rgb255(255, 0, 0));
    EXPECT_EQ(hud->bezelColor(), kit::Color::rgb255(0, 0, 255));
    // Removed at once, without a fade, so the second showText leaves exactly one HUD.
    kit::Hud::hideAllHUDsForView(*host, false);

    // Zero margin, corner radius and opacity count as unset: the HUD keeps the values a
    // default-constructed kit::Hud has.
    ShowHUD::showText(
        "全力加载中...",
        [](ShowHUD& hud) {
            hud.margin = 0;
            hud.cornerRadius = 0;
            hud.opacity = 0;
        },
        host);
    hud = onlyHud();
    ASSERT_TRUE(hud);
    kit::Hud plain;
    EXPECT_EQ(hud->margin(), plain.margin());
    EXPECT_EQ(hud->cornerRadius(), plain.cornerRadius());
    EXPECT_EQ(hud->opacity(), plain.opacity());
}

TEST_F(ShowHUDTest, HudsGoOverTheShellOrThePageItPresentsAndNowhereWithoutOne) {
    // With no "TabBarController" registered there is no shell host. showText then answers null,
    // and the other forms are called with no host and must simply return; initWithView(nullptr)
    // gives null as well.
    EXPECT_EQ(ShowHUD::shellHostView(), nullptr);
    EXPECT_EQ(ShowHUD::showText("全力加载中...", nullptr, ShowHUD::shellHostView()), nullptr);
    ShowHUD::showOnlyCustomInfoWithString("领取成功", nullptr, 2.0, ShowHUD::shellHostView());
    ShowHUD::showLemonTaryLoadingWithText("加载中", 2.0, nullptr);
    EXPECT_EQ(ShowHUD::initWithView(nullptr), nullptr);

    auto shell = std::make_shared<kit::ViewController>();
    window->setRootViewController(shell);
    // Registering the root view controller under "TabBarController" makes its view the shell host.
    WeakDictionary::addObject(shell, "TabBarController");
    EXPECT_EQ(ShowHUD::shellHostView(), shell->view());
    ShowHUD::showOnlyCustomInfoWithString("领取成功", nullptr, 2.0, ShowHUD::shellHostView());
    EXPECT_EQ(hudTexts(*shell->view()), std::vector<std::string>{"领取成功"});

    auto login = std::make_shared<kit::ViewController>();
    shell->presentViewController(login, false);
    advance(1);
    EXPECT_EQ(ShowHUD::shellHostView(), login->view()) << "a presented page covers the shell";
    ShowHUD::showOnlyCustomInfoWithString("验证码已发送", nullptr, 2.0, ShowHUD::shellHostView());
    EXPECT_EQ(hudTexts(*login->view()), std::vector<std::string>{"验证码已发送"});
    // Dismissing and then waiting three seconds outlasts both 2-second toasts before the fixture
    // tears down.
    shell->dismissViewController(false);
    advance(3);
}

// The loading panels: the turning picture above the text, on a pale green zooming panel.
TEST_F(ShowHUDTest, LoadingPanelsHoldTheTurningPictureAboveTheirText) {
    // Each row gives the panel's base size and the expected y of the 50-point picture and of the
    // label. The picture is centred across, so its x is (200 − 50) / 2 = 75 on the large panels
    // and (110 − 50) / 2 = 30 on the small one. The large panel grows by the label's height, while
    // the small one stays 100 tall.
    struct Case {
        const char* form;
        std::function<std::shared_ptr<ShowHUD>()> show;
        kit::Rect panel;  // before the label's height is added to the large one
        const char* text;
        double spinnerY;
        double labelY;
    };
    const std::vector<Case> cases = {
        {"with a text",
         [&] { return ShowHUD::showLemonTaryLoadingWithText("正在提交", host); },
         {0, 0, 200, 120},
         "正在提交",
         29,
         85},
        {"with a text for a while",
         [&] {
             ShowHUD::showLemonTaryLoadingWithText("正在提交", 2.0, host);
             return nullptr;
         },
         {0, 0, 200, 120},
         "正在提交",
         29,
         85},
        {"small",
         [&] { return ShowHUD::showLemonTaryLoadingInView(host); },
         {0, 0, 110, 100},
         "Loading...",
         10,
         73},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto owner = c.show();
        auto hud = onlyHud();
        ASSERT_TRUE(hud);
        // All forms share the zooming animation, the pale green bezel at alpha 0.96, margin 10 and
        // radius 4. The first subview is the turning picture, the second the label.
        EXPECT_EQ(hud->animationType(), kit::HudAnimation::ZoomOut);
        EXPECT_EQ(hud->bezelColor(), kit::Color::rgb255(0x9c, 0xdf, 0xde, 0.96));
        EXPECT_EQ(hud->margin(), 10);
        EXPECT_EQ(hud->cornerRadius(), 4);
        auto panel = hud->customView();
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->subviews().size(), 2u);
        auto spinner = std::dynamic_pointer_cast<LoadingRotateView>(panel->subviews()[0]);
        auto label = std::dynamic_pointer_cast<kit::Label>(panel->subviews()[1]);
        ASSERT_TRUE(spinner && label);
        EXPECT_EQ(spinner->frame(), kit::Rect((c.panel.width() - 50) / 2, c.spinnerY, 50, 50));
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->frame().y(), c.labelY);
        EXPECT_EQ(label->textColor(), kit::Color::rgb255(0x4a, 0x80, 0x7f));
        // The small form is told apart by its 100-point base height, the only one in the table.
        bool small = c.panel.height() == 100;
        double height = small ? c.panel.height() : c.panel.height() + label->frame().height();
        EXPECT_EQ(panel->frame().size, (kit::Size{c.panel.width(), height}));
        // A handed-back owner must hide its HUD even after ten minutes; the timed form goes by
        // itself just past its 2 seconds.
        if (owner) {
            advance(600);
            EXPECT_TRUE(hud->isShowing());
            owner->hide();
        } else {
            advance(2.01);
        }
        advance(kFade);
        EXPECT_TRUE(huds().empty());
    }

    // The text-only loading form makes the label alone the custom view, on the same bezel, and
    // goes after its duration.
    ShowHUD::showLemonTaryLoadingWithOnlyText("提交成功", 1.0, host);
    auto hud = onlyHud();
    ASSERT_TRUE(hud);
    auto label = std::dynamic_pointer_cast<kit::Label>(hud->customView());
    ASSERT_TRUE(label) << "the label alone";
    EXPECT_EQ(label->text(), "提交成功");
    EXPECT_EQ(hud->bezelColor(), kit::Color::rgb255(0x9c, 0xdf, 0xde, 0.96));
    advance(1.0 + kFade);
    EXPECT_TRUE(huds().empty());
}

// LoadingRotateView ignores the frame it is given and is 50 points square, holding one 50-point
// picture under a single linear BasicAnimation. Its target of 4500π is 2250 full turns over a
// duration of 6000, one turn per 6000 / 2250 ≈ 2.67 of the duration's units.
TEST_F(ShowHUDTest, TheTurningPictureIsFiftyPointsSquareAndTurnsFromItsCreation) {
    LoadingRotateView spinner({30, 40, 120, 80});
    EXPECT_EQ(spinner.frame(), kit::Rect(0, 0, 50, 50)) << "whatever frame is asked for";
    ASSERT_EQ(spinner.subviews().size(), 1u);
    auto picture = std::dynamic_pointer_cast<kit::ImageView>(spinner.subviews()[0]);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), kit::Rect(0, 0, 50, 50));
    ASSERT_FALSE(picture->image().isNull()) << "the spinner has its picture";
    EXPECT_EQ(picture->image().size(), (kit::Size{50, 50}));
    auto keys = picture->layer().animationKeys();
    ASSERT_EQ(keys.size(), 1u);
    auto turn = std::dynamic_pointer_cast<kit::BasicAnimation>(picture->layer().animationForKey(keys[0]));
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->duration, 6000);
    EXPECT_EQ(turn->timingFunction, kit::TimingFunction::Linear);
    ASSERT_TRUE(turn->toValue);
    EXPECT_DOUBLE_EQ(std::get<double>(*turn->toValue), 4500 * M_PI);
}

// The panel as the host draws it: the picture's ring stands out from the panel around its hollow
// middle. With QB_SHOTS_DIR set the picture stays there as show-hud-lemon.png.
TEST_F(ShowHUDTest, TheLoadingPanelDrawsItsTurningPicture) {
    window->setBackgroundColor(kit::Color::whiteColor());
    auto loading = ShowHUD::showLemonTaryLoadingWithText("正在提交", host);
    advance(1);
    auto spinner = std::dynamic_pointer_cast<LoadingRotateView>(loading->hud()->customView()->subviews()[0]);
    ASSERT_TRUE(spinner);
    // The picture's centre in window coordinates.
    kit::Point middle = spinner->convertPoint({25, 25}, nullptr);
    auto canvas = screenShot({375, 667}, "show-hud-lemon.png");
    // The fixed device scale that maps points to screenshot pixels.
    const int scale = 2;
    auto at = [&](double dx, double dy) {
        return canvas->pixel(int(std::lround((middle.x + dx) * scale)),
                             int(std::lround((middle.y + dy) * scale)));
    };
    // The centre pixel, seen through the picture's hollow middle, is the reference. Twelve
    // samples, one every 30 degrees on a circle of radius 21 points, must each differ from it.
    auto panel = at(0, 0);
    int ringPixels = 0;
    for (int degrees = 0; degrees < 360; degrees += 30) {
        double angle = degrees * M_PI / 180;
        if (at(21 * std::cos(angle), 21 * std::sin(angle)) != panel) ++ringPixels;
    }
    EXPECT_EQ(ringPixels, 12) << "the ring shows all around the picture's middle";
    loading->hide();
    advance(kFade);
}

}  // namespace
}  // namespace qb
