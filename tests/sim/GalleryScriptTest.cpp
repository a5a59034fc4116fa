#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/cart/PayManger.h"
#include "client/cart/Product.h"
#include "client/data/AppSettings.h"
#include "kit/base/Bundle.h"
#include "kit/base/FileManager.h"
#include "kit/base/RunLoop.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/LocationManager.h"
#include "kit/services/MapsApp.h"
#include "kit/services/PushService.h"
#include "kit/ui/Alert.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "server/DemoServer.h"
#include "sim/Console.h"
#include "sim/Driver.h"
#include "sim/GalleryAppDelegate.h"
#include "sim/Host.h"
#include "tests/support/StandIns.h"

namespace {

std::filesystem::path temporaryFolder() {
    std::random_device random;
    auto path = std::filesystem::temp_directory_path() / ("quimbrel-sim-test-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path;
}

// Width and height from a PNG file's header chunk.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto bigEndian = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {bigEndian(16), bigEndian(20)};
}

// The gallery on the virtual clock with the embedded server, in a folder of its own.
class GalleryHost : public testing::Test {
protected:
    void SetUp() override { start({375, 667}, 2); }
    void TearDown() override {
        driver.reset();
        host.reset();
        // What a test lined up in the outside world and did not use (a wallet status, a notification)
        // must not meet the next test.
        qbtest::resetStandIns();
        std::filesystem::remove_all(folder);
    }

    void start(kit::Size size, double scale) {
        driver.reset();
        host.reset();
        sim::Options options;
        options.appDelegate = "GalleryAppDelegate";
        options.virtualClock = true;
        options.home = (folder / "home").string();
        options.screenSize = size;
        options.scale = scale;
        host = std::make_unique<sim::Host>(options);
        auto started = host->start();
        ASSERT_TRUE(started.ok()) << started.error().message;
        driver = std::make_unique<sim::Driver>(*host);
    }

    // Runs the script; answers its exit status, with everything printed in `output`.
    int runScript(const std::string& text) {
        sim::Console console([this](const sim::Command& command) { return driver->execute(command); },
                             output);
        std::istringstream script(text);
        return console.runScript(script, "test");
    }

    std::filesystem::path folder = temporaryFolder();
    std::unique_ptr<sim::Host> host;
    std::unique_ptr<sim::Driver> driver;
    std::ostringstream output;
};

TEST_F(GalleryHost, ScriptTapsTypesTakesAShotAndReadsTheTree) {
    auto shot = folder / "screen.png";
    ASSERT_EQ(runScript("tap Type here\n"
                        "type 你好 quimbrel\n"
                        "erase 2\n"
                        "enter\n"
                        "tap Tap me\n"
                        "idle\n"
                        "shot " +
                        shot.string() + "\n"),
              0)
        << output.str();
    EXPECT_NE(output.str().find("tapped TextField \"Type here\""), std::string::npos) << output.str();
    EXPECT_NE(output.str().find("typed \"你好 quimbrel\" into TextField"), std::string::npos) << output.str();
    EXPECT_NE(output.str().find("pressed return into TextField"), std::string::npos) << output.str();
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(pngSize(shot), (std::pair{750, 1334}));

    auto tree = driver->execute("tree");
    ASSERT_TRUE(tree.ok);
    EXPECT_NE(tree.message.find("TextField"), std::string::npos);
    EXPECT_NE(tree.message.find("\"你好 quimbr\""), std::string::npos) << tree.message;
    EXPECT_NE(tree.message.find("\"Tapped 1 time\""), std::string::npos) << tree.message;
}

TEST_F(GalleryHost, ThePackageAndThePicturesTheBuildDrewAreBothFound) {
    auto& bundle = kit::Bundle::main();
    EXPECT_FALSE(bundle.pathForResource("Info", "json").empty()) << "the package";
    EXPECT_FALSE(bundle.pathForResource("barImage@2x", "png").empty()) << "the drawn bar picture";
}

TEST_F(GalleryHost, ShotAndFrameHaveThePixelSizeOfTheChosenScreen) {
    start({320, 568}, 3);
    auto shot = folder / "small.png";
    ASSERT_TRUE(driver->execute("shot " + shot.string()).ok);
    EXPECT_EQ(pngSize(shot), (std::pair{960, 1704}));
    auto frame = driver->execute("frame");
    EXPECT_TRUE(frame.ok);
    EXPECT_EQ(frame.message, "drew a 960x1704 frame");
}

// Countdowns of pages already closed tick on, a second apart each at its own phase: one is always
// due within the horizon, yet the app has nothing left to settle. What is due soon still runs.
TEST_F(GalleryHost, IdleRunsWhatIsDueSoonButDoesNotWaitOutRepeatingTimers) {
    auto& loop = kit::RunLoop::main();
    std::vector<kit::TimerId> countdowns;
    for (int i = 0; i < 10; ++i) {
        countdowns.push_back(loop.every(1, [] {}));
        loop.advance(0.1);
    }
    bool hidden = false;
    loop.after(0.3, [&hidden] { hidden = true; });

    auto idle = driver->execute("idle");

    EXPECT_TRUE(idle.ok) << idle.message;
    EXPECT_TRUE(hidden);
    for (auto countdown : countdowns) loop.cancel(countdown);
}

// A view that fades out whenever it is laid out, as a reloaded row turns its arrow.
class FadingView : public kit::View {
public:
    void layoutSubviews() override {
        kit::View::layoutSubviews();
        kit::View::animate(0.2, [this] { setAlpha(0); });
    }
};

// The host shows the app as a phone's screen does: frame by frame, not only when a shot draws it.
// What a command changed is laid out before the next one, and waiting lets what that began run on.
TEST_F(GalleryHost, WhatACommandChangedIsLaidOutAndPlaysWhileTheHostWaits) {
    auto fading = std::make_shared<FadingView>();
    kit::Application::shared().keyWindow()->addSubview(fading);
    fading->setNeedsLayout();
    ASSERT_TRUE(driver->execute("wait 0.3").ok);
    EXPECT_EQ(fading->alpha(), 0) << "laid out while waiting";
    EXPECT_EQ(fading->layer().presentation().opacity, 0)
        << "and its fade is over, not starting in the next shot";

    fading->setAlpha(1);
    fading->setNeedsLayout();
    ASSERT_TRUE(driver->execute("location 39.9,116.4").ok);
    EXPECT_EQ(fading->alpha(), 0) << "laid out at the end of the command";
    kit::RunLoop::main().advance(0.3);
    EXPECT_EQ(fading->layer().presentation().opacity, 0);
    fading->removeFromSuperview();
}

TEST_F(GalleryHost, RowOpensAPageAndBackReturns) {
    ASSERT_EQ(runScript("tap Row 3\nidle\n"), 0) << output.str();
    EXPECT_NE(driver->execute("tree").message.find("\"This is row 3\""), std::string::npos);

    auto back = driver->execute("back");
    ASSERT_TRUE(back.ok) << back.message;
    EXPECT_NE(back.message.find("\"Row 3\" -> \"Gallery\""), std::string::npos) << back.message;
    ASSERT_TRUE(driver->execute("idle").ok);
    EXPECT_EQ(driver->execute("tree").message.find("This is row 3"), std::string::npos);
}

// An alert takes the touch meant for the back button: the host says the page stayed.
TEST_F(GalleryHost, BackUnderAnAlertSaysThePageStays) {
    ASSERT_EQ(runScript("tap Row 3\nidle\n"), 0) << output.str();
    auto gallery = std::dynamic_pointer_cast<sim::GalleryAppDelegate>(kit::Application::shared().delegate());
    auto* stack = dynamic_cast<kit::NavigationController*>(gallery->window()->rootViewController().get());
    ASSERT_TRUE(stack);
    auto alert = kit::View::make<kit::Alert>("Wait", "", "OK");
    alert->show();
    auto back = driver->execute("back");
    EXPECT_NE(back.message.find("stays"), std::string::npos) << back.message;
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    ASSERT_TRUE(driver->execute("alert OK").ok);
    back = driver->execute("back");
    EXPECT_NE(back.message.find("\"Row 3\" -> \"Gallery\""), std::string::npos) << back.message;
}

TEST_F(GalleryHost, AlertButtonIsPressedByTitle) {
    ASSERT_EQ(runScript("tap Show alert\nidle\n"), 0) << output.str();
    auto missing = driver->execute("alert Maybe");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("Cancel, OK"), std::string::npos) << missing.message;
    ASSERT_EQ(runScript("alert OK\nidle\n"), 0) << output.str();
    EXPECT_NE(driver->execute("tree").message.find("\"Alert: OK\""), std::string::npos);
    EXPECT_FALSE(driver->execute("alert OK").ok);
}

TEST_F(GalleryHost, WheelScrollsTheTable) {
    auto scrolled = driver->screen().scroll({187, 400}, 0, 44 * 20);
    ASSERT_TRUE(scrolled.ok) << scrolled.message;
    auto tree = driver->execute("tree").message;
    EXPECT_EQ(tree.find("\"Row 1\""), std::string::npos);
    EXPECT_NE(tree.find("\"Row 21\""), std::string::npos) << tree;
}

// `help` tells how to type spaces, and the way it tells works: spaces at either end, or only spaces,
// reach the field in double quotes, while a bare `type` asks for a text and says the same.
TEST_F(GalleryHost, HelpTellsHowToTypeSpacesAndThatWayTypesThem) {
    auto help = driver->execute("help");
    ASSERT_TRUE(help.ok);
    EXPECT_NE(help.message.find("type \"  \" (two spaces)"), std::string::npos) << help.message;
    auto bare = driver->execute("type    ");
    EXPECT_FALSE(bare.ok);
    EXPECT_NE(bare.message.find("spaces in double quotes"), std::string::npos) << bare.message;

    ASSERT_TRUE(driver->execute("tap Type here").ok);
    for (const char* line : {"type \"  \"", "type \" 1 \""}) {
        auto typed = driver->execute(line);
        EXPECT_TRUE(typed.ok) << line << ": " << typed.message;
    }
    EXPECT_NE(driver->execute("tree").message.find("\"   1 \""), std::string::npos)
        << driver->execute("tree").message;
}

// The window is titled with the app's name alone, as a desktop shows an app.
TEST(HostWindow, IsTitledWithTheAppsName) {
    EXPECT_EQ(sim::Host::appName(), "Quimbrel");
}

TEST_F(GalleryHost, CommandsThatCannotBeDoneFailWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Nothing reads this", "nothing on screen reads"},
        {"type abc", "nothing has the keyboard focus"},
        {"enter", "nothing has the keyboard focus"},
        {"erase", "nothing has the keyboard focus"},
        {"erase 0", "erase takes a count"},
        {"erase two", "erase takes a count"},
        {"back", "nothing to go back to"},
        {"alert OK", "no alert is showing"},
        {"wait soon", "wait needs seconds"},
        {"drag 1 2 3", "drag needs x1 y1 x2 y2"},
        {"foreground", "foreground already"},
        {"tap 1e308 1e308", "must lie on the screen"},
        {"tap inf 10", "must lie on the screen"},
        {"tap nan 10", "must lie on the screen"},
        {"tap -1 10", "must lie on the screen"},
        {"tap 10 668", "must lie on the screen"},
        {"drag 10 10 10 1e9", "must lie on the screen"},
        {"location 31.2", "location needs"},
        {"location north,east", "location needs"},
        {"location 91,0", "latitude goes from -90 to 90"},
        {"location nan,0", "latitude goes from -90 to 90"},
        {"push [1]", "push needs a JSON object"},
        {"push {broken", "push needs a JSON object"},
        {"open", "the app is in the foreground"},
        {"scan", "scan needs a text"},
        {"wallet", "wallet needs 9000"},
        {"wallet paid", "wallet needs 9000"},
        {"fly", "unknown command"},
    };
    for (auto [line, reason] : cases) {
        auto result = driver->execute(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_NE(result.message.find(reason), std::string::npos) << line << ": " << result.message;
    }
}

// A text under a clear button of its own row is tapped through that button; the same text under
// an overlay added to the page is covered.
TEST_F(GalleryHost, ATextUnderItsRowsClearButtonIsTappedThroughIt) {
    auto gallery = std::dynamic_pointer_cast<sim::GalleryAppDelegate>(kit::Application::shared().delegate());
    ASSERT_TRUE(gallery);
    auto* stack = dynamic_cast<kit::NavigationController*>(gallery->window()->rootViewController().get());
    ASSERT_TRUE(stack);
    auto page = stack->topViewController()->view();
    auto row = std::make_shared<kit::View>(kit::Rect{0, 300, 375, 44});
    auto label = std::make_shared<kit::Label>(kit::Rect{10, 0, 200, 44});
    label->setText("All of them");
    auto button = std::make_shared<kit::Button>(row->bounds());
    int presses = 0;
    button->addTarget(kit::ControlEvent::TouchUpInside, [&](kit::Control&) { ++presses; });
    row->addSubview(label);
    row->addSubview(button);
    page->addSubview(row);

    auto through = driver->execute("tap All of them");
    EXPECT_TRUE(through.ok) << through.message;
    EXPECT_EQ(presses, 1);
    label->setText("全  部");  // a title spaced out for looks reads as its words
    auto spaced = driver->execute("tap 全部");
    EXPECT_TRUE(spaced.ok) << spaced.message;
    EXPECT_EQ(presses, 2);

    auto overlay = std::make_shared<kit::View>(page->bounds());
    overlay->setBackgroundColor(kit::Color::whiteColor());
    page->addSubview(overlay);
    auto covered = driver->execute("tap 全部");
    EXPECT_FALSE(covered.ok);
    EXPECT_NE(covered.message.find("is covered"), std::string::npos) << covered.message;
}

// The embedded server keeps its state in the home: a state file it cannot take (here one another
// server holds) stops the host with the server's reason, which names the file.
TEST_F(GalleryHost, AStateFileTheServerCannotTakeStopsTheHostWithTheReason) {
    driver.reset();
    host.reset();
    auto stateFile = folder / "home" / "Library" / sim::Host::kServerStateFile;
    demo::DemoServer holder({.salt = "holdersalt", .stateFile = stateFile});
    sim::Options options;
    options.appDelegate = "GalleryAppDelegate";
    options.virtualClock = true;
    options.home = (folder / "home").string();
    sim::Host refused(options);
    auto started = refused.start();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message,
              "cannot make the demo server: demo server state " + stateFile.string() +
                  ": in use by another demo server (one server at a time on a state file)");
}

// A new phone on a home whose state file a server holds (one running on its own, given the file)
// would take that server's file away: the host stops with the server's reason and wipes nothing.
TEST_F(GalleryHost, AFreshStartLeavesAHomeWhoseStateFileAServerHolds) {
    driver.reset();
    host.reset();
    auto home = folder / "home";
    auto stateFile = home / "Library" / sim::Host::kServerStateFile;
    demo::DemoServer holder({.salt = "holdersalt", .stateFile = stateFile});
    auto kept = home / "Documents" / "kept.txt";
    std::filesystem::create_directories(kept.parent_path());
    std::ofstream(kept) << "the phone's own file";
    sim::Options options;
    options.appDelegate = "GalleryAppDelegate";
    options.virtualClock = true;
    options.home = home.string();
    options.fresh = true;
    sim::Host refused(options);
    auto started = refused.start();
    ASSERT_FALSE(started.ok());
    EXPECT_EQ(started.error().message,
              "cannot start a new phone: demo server state " + stateFile.string() +
                  ": in use by another demo server (one server at a time on a state file)");
    EXPECT_TRUE(std::filesystem::exists(kept)) << "nothing wiped";
    EXPECT_TRUE(std::filesystem::exists(stateFile));
    EXPECT_TRUE(holder.start().ok()) << "the holder's file is still its own";
}

TEST_F(GalleryHost, ScriptStopsAtTheFirstFailure) {
    EXPECT_EQ(runScript("tap Tap me\ntap Missing button\ntap Tap me\n"), 1);
    EXPECT_NE(driver->execute("tree").message.find("\"Tapped 1 time\""), std::string::npos);
    EXPECT_NE(output.str().find("test:2: stopped at: tap Missing button"), std::string::npos) << output.str();
}

TEST_F(GalleryHost, BackgroundAndForegroundAlternate) {
    EXPECT_TRUE(driver->execute("background").ok);
    EXPECT_FALSE(driver->execute("background").ok);
    EXPECT_TRUE(driver->execute("foreground").ok);
}

TEST_F(GalleryHost, TouchesDoNotReachTheAppInTheBackground) {
    ASSERT_TRUE(driver->execute("background").ok);
    for (const char* line : {"tap Tap me", "tap 100 100", "drag 10 10 200 10"}) {
        auto result = driver->execute(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_NE(result.message.find("in the background"), std::string::npos) << result.message;
    }
    ASSERT_TRUE(driver->execute("foreground").ok);
    ASSERT_TRUE(driver->execute("tap Tap me").ok);
    EXPECT_NE(driver->execute("tree").message.find("\"Tapped 1 time\""), std::string::npos)
        << "only the tap in the foreground counted";
}

TEST_F(GalleryHost, AppSettingsPointAtTheEmbeddedServer) {
    ASSERT_NE(host->embeddedServer(), nullptr);
    EXPECT_EQ(qb::AppSettings().serverBase(), host->serverBase());
    EXPECT_EQ(qb::AppSettings().signSalt(), host->embeddedServer()->salt());
    auto file = folder / "home/Library/Preferences/settings.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the salt is readable by the owner alone";
}

TEST_F(GalleryHost, EachNewHomeGetsARandomSaltOfItsOwn) {
    std::string first = host->embeddedServer()->salt();
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(first.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << first;
    host.reset();
    std::filesystem::remove_all(folder / "home");
    start({375, 667}, 2);
    EXPECT_NE(host->embeddedServer()->salt(), first);
    EXPECT_EQ(qb::AppSettings().signSalt(), host->embeddedServer()->salt());
}

TEST_F(GalleryHost, SettingsAlreadyInTheHomeAreKeptAndTheSaltIsShared) {
    host.reset();
    auto preferences = folder / "home/Library/Preferences";
    std::filesystem::create_directories(preferences);
    std::ofstream(preferences / "settings.json")
        << R"({"sign_salt": "abcdefghij0123456789", "server_base": "http://old", "vendor_keys": {"map": "mine"}})";
    start({375, 667}, 2);
    qb::AppSettings settings;
    EXPECT_EQ(settings.signSalt(), "abcdefghij0123456789");
    EXPECT_EQ(host->embeddedServer()->salt(), "abcdefghij0123456789");
    EXPECT_EQ(settings.serverBase(), host->serverBase());
    EXPECT_EQ(settings.vendorKey("map"), "mine");
}

// The home gets keys of its own (kept beside the app's folders), the app a merchant, the wallet
// stand-in and the server each other's keys: a payment on the host goes the whole way.
TEST_F(GalleryHost, HostSetsUpTheWalletPayment) {
    // The keys are made once the main loop turns, on a thread of their own.
    ASSERT_TRUE(
        kit::RunLoop::main().runUntil([] { return !qb::AppSettings().paymentKeyFile().empty(); }, 30));
    qb::AppSettings settings;
    auto keyFile = settings.paymentKeyFile();
    EXPECT_EQ(keyFile.parent_path(), folder / "home" / sim::Host::kPaymentKeyFolder);
    auto key = kit::FileManager::readFile(keyFile).valueOr("");
    EXPECT_GT(key.size(), 600u);
    EXPECT_EQ(key.find("-----"), std::string::npos) << "one Base64 line";
    EXPECT_EQ(settings.paymentValue("notify_url"), host->serverBase() + "/pay/alipay_notify");
    EXPECT_FALSE(settings.paymentValue("partner").empty());
    EXPECT_TRUE(driver->execute("wallet 6001").ok);
}

// `wallet` says how the next payment ends, and it does: a status set before and never used (its
// order was refused by the server, so no payment came) gives way to the new one, and the payment
// after it is paid.
TEST_F(GalleryHost, WalletSetsHowTheNextPaymentEnds) {
    ASSERT_TRUE(
        kit::RunLoop::main().runUntil([] { return !qb::AppSettings().paymentKeyFile().empty(); }, 30));
    ASSERT_TRUE(driver->execute("wallet 4000").ok);
    EXPECT_EQ(driver->execute("wallet 6001").message, "the wallet ends the next payment with 6001");
    auto pay = [this](const char* orderNumber) {
        std::string end;
        const nlohmann::json order = {
            {"order_no", orderNumber}, {"order_title", "一号店订单"}, {"total_amount", "25.00"}};
        qb::PayManger::payWithProduct(qb::Product::initWithDictionary(order),
                                      [&end](const nlohmann::json& result) { end = result["resultStatus"]; });
        EXPECT_TRUE(driver->execute("wait 1").ok);
        EXPECT_TRUE(kit::RunLoop::main().runUntil([&end] { return !end.empty(); }, 10))
            << "the wallet's answer";
        return end;
    };
    EXPECT_EQ(pay("2026121400010001"), "6001");
    EXPECT_EQ(pay("2026121400010002"), "9000");
}

// The outside world's stand-ins take what the host's commands give them.
TEST_F(GalleryHost, LocationPushAndScanReachTheStandIns) {
    ASSERT_TRUE(driver->execute("location 31.23, 121.47").ok);
    auto& locations = kit::LocationManager::shared();
    locations.setAuthorizationStatus(kit::AuthorizationStatus::Authorized);
    std::optional<kit::Location> fix;
    locations.requestLocation([&](const kit::Location& location) { fix = location; }, [](const auto&) {});

    ASSERT_TRUE(driver->execute(R"(push {"aps": {"alert": "到货了"}, "type": 3})").ok);

    kit::CaptureSession::setAuthorizationStatus(kit::AuthorizationStatus::Authorized);
    kit::CaptureSession camera;
    camera.setCodeTypes({kit::CodeType::QR});
    std::vector<kit::CodeReading> seen;
    camera.onCodes = [&](const std::vector<kit::CodeReading>& codes) { seen = codes; };
    camera.startRunning();
    ASSERT_TRUE(driver->execute("scan https://example.test/shop?id=7").ok);

    ASSERT_TRUE(driver->execute("wait 1").ok);
    ASSERT_TRUE(fix);
    EXPECT_NEAR(fix->coordinate.latitude, 31.23, 1e-9);
    EXPECT_NEAR(fix->coordinate.longitude, 121.47, 1e-9);
    auto gallery = std::dynamic_pointer_cast<sim::GalleryAppDelegate>(kit::Application::shared().delegate());
    ASSERT_TRUE(gallery);
    ASSERT_EQ(gallery->receivedNotifications().size(), 1u);
    EXPECT_EQ(gallery->receivedNotifications()[0]["type"], 3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "https://example.test/shop?id=7");
    camera.stopRunning();
}

// The customer taps the newest notification while the app is in the background: it comes back
// through that notification.
TEST_F(GalleryHost, OpenBringsTheAppBackThroughTheNewestNotification) {
    kit::PushService::shared().reset();
    ASSERT_TRUE(driver->execute("background").ok);
    auto nothingYet = driver->execute("open");
    EXPECT_FALSE(nothingYet.ok);
    EXPECT_NE(nothingYet.message.find("no notification"), std::string::npos) << nothingYet.message;

    ASSERT_TRUE(driver->execute(R"(push {"type": 4})").ok);
    ASSERT_TRUE(driver->execute(R"(push {"type": 5})").ok);
    ASSERT_TRUE(driver->execute("wait 1").ok);
    EXPECT_EQ(kit::Application::shared().state(), kit::ApplicationState::Background);
    ASSERT_TRUE(driver->execute("open").ok);
    EXPECT_EQ(kit::Application::shared().state(), kit::ApplicationState::Active);
    auto gallery = std::dynamic_pointer_cast<sim::GalleryAppDelegate>(kit::Application::shared().delegate());
    ASSERT_TRUE(gallery);
    ASSERT_EQ(gallery->receivedNotifications().size(), 3u);
    EXPECT_EQ(gallery->receivedNotifications().back()["type"], 5);
}

// No other app shows on the desktop: the console says which app each hand-off opened and with what,
// one line each, among the host's notices. A call without a number opens nothing.
TEST_F(GalleryHost, EachHandOffToAnotherAppIsAConsoleLine) {
    std::vector<std::string> notices;
    host->setNoticeSink([&](const std::string& line) { notices.push_back(line); });
    auto& application = kit::Application::shared();
    EXPECT_TRUE(application.openURL("tel://4008123456"));
    EXPECT_TRUE(application.openURL("tel://"));
    EXPECT_TRUE(application.openURL("https://m.quimbrel.test/app"));
    EXPECT_FALSE(application.openURL("nosuchapp://x"));
    kit::MapsApp::shared().openMapsWithItems({kit::MapItem::forCurrentLocation()}, {});
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "hand-off to the phone app: a call to 4008123456",
                           "hand-off to the browser: https://m.quimbrel.test/app",
                           "hand-off to the maps app: shows the current location",
                       }));
}

}  // namespace
