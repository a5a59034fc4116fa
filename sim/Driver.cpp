#include "sim/Driver.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "kit/base/RunLoop.h"
#include "kit/services/CaptureSession.h"
#include "kit/services/CodeReader.h"
#include "kit/services/ImagePickerController.h"
#include "kit/services/LocationManager.h"
#include "kit/services/PushService.h"
#include "kit/services/WalletClient.h"
#include "kit/ui/Application.h"
#include "sim/Host.h"

namespace sim {

namespace {

// The size of the QR code `scan` draws for a text.
constexpr int kScanCodePixels = 300;
// `scan` holds its picture in the middle of the camera's view, this part of the view's width wide.
constexpr double kHeldPictureWidth = 0.5;

// "39.9,116.4" and "39.9, 116.4" read as two words.
std::string replaceCommas(std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

bool isBackground() {
    return kit::Application::shared().state() == kit::ApplicationState::Background;
}

}  // namespace

Driver::Driver(Host& host) : host_(host), screen_(host.options().screenSize) {}

const std::map<std::string, Driver::Handler>& Driver::handlers() {
    static const std::map<std::string, Handler> kHandlers = {
        {"tap", &Driver::tap},
        {"drag", &Driver::drag},
        {"type", &Driver::type},
        {"enter", &Driver::enter},
        {"erase", &Driver::erase},
        {"back", &Driver::back},
        {"wait", &Driver::wait},
        {"idle", &Driver::idle},
        {"frame", &Driver::frame},
        {"shot", &Driver::shot},
        {"tree", &Driver::tree},
        {"alert", &Driver::alert},
        {"url", &Driver::url},
        {"background", &Driver::background},
        {"foreground", &Driver::foreground},
        {"quit", &Driver::quit},
        {"location", &Driver::location},
        {"push", &Driver::push},
        {"open", &Driver::open},
        {"scan", &Driver::scan},
        {"wallet", &Driver::wallet},
        {"pick", &Driver::pick},
        {"camera", &Driver::camera},
        {"help", &Driver::help},
    };
    return kHandlers;
}

CommandResult Driver::execute(const Command& command) {
    if (command.isEmpty()) return {};
    auto handler = handlers().find(command.name);
    if (handler == handlers().end())
        return CommandResult::failed("unknown command \"" + command.name + "\" (try help)");
    // A phone shows no app to touch while it is in the background.
    bool touches = command.name == "tap" || command.name == "drag";
    if (touches && isBackground())
        return CommandResult::failed("the app is in the background: " + command.name +
                                     " does not reach it (foreground first)");
    CommandResult result = (this->*handler->second)(command);
    // What the command set off without a delay happens before the next one, and the next frame
    // lays out what it changed: an animation that a layout begins (a reloaded row turning its
    // arrow) starts then, as on the phone, not when some later shot draws the screen.
    kit::RunLoop::main().runPending();
    screen_.layOut();
    kit::RunLoop::main().runPending();
    return result;
}

// Touches

std::optional<kit::Point> Driver::screenPoint(double x, double y) const {
    kit::Size screen = host_.options().screenSize;
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0 || x > screen.width || y > screen.height)
        return std::nullopt;
    return kit::Point{x, y};
}

CommandResult Driver::offScreen() const {
    kit::Size screen = host_.options().screenSize;
    return CommandResult::failed("a point must lie on the screen: x from 0 to " + formatNumber(screen.width) +
                                 ", y from 0 to " + formatNumber(screen.height));
}

CommandResult Driver::tap(const Command& command) {
    if (auto numbers = command.numbers(2)) {
        auto point = screenPoint((*numbers)[0], (*numbers)[1]);
        return point ? screen_.tapPoint(*point) : offScreen();
    }
    if (command.text.empty()) return CommandResult::failed("tap needs a text or x y");
    return screen_.tapText(command.text);
}

CommandResult Driver::drag(const Command& command) {
    auto numbers = command.numbers(4);
    if (!numbers) return CommandResult::failed("drag needs x1 y1 x2 y2");
    auto start = screenPoint((*numbers)[0], (*numbers)[1]);
    auto end = screenPoint((*numbers)[2], (*numbers)[3]);
    if (!start || !end) return offScreen();
    return screen_.drag(*start, *end);
}

// Typing

CommandResult Driver::type(const Command& command) {
    if (command.text.empty())
        return CommandResult::failed("type needs a text (spaces in double quotes: type \"  \")");
    return screen_.typeText(command.text);
}

// The keyboard's return key, as the window's Enter gives it.
CommandResult Driver::enter(const Command&) {
    return screen_.pressReturn();
}

// One character back, `erase <n>` that many.
CommandResult Driver::erase(const Command& command) {
    auto count = command.words.empty() ? std::optional<std::vector<double>>{{1}} : command.numbers(1);
    if (!count || !((*count)[0] >= 1)) return CommandResult::failed("erase takes a count of 1 or more");
    // No text holds more: a larger count empties the input as this one does.
    constexpr double kMostCharacters = 1e9;
    return screen_.deleteBackward(int(std::min((*count)[0], kMostCharacters)));
}

// Navigation

CommandResult Driver::back(const Command&) {
    return screen_.back();
}

CommandResult Driver::alert(const Command& command) {
    return screen_.pressAlertButton(command.text);
}

// Time

CommandResult Driver::wait(const Command& command) {
    auto seconds = command.numbers(1);
    if (!seconds || (*seconds)[0] < 0) return CommandResult::failed("wait needs seconds");
    return screen_.wait((*seconds)[0]);
}

CommandResult Driver::idle(const Command&) {
    return screen_.idle();
}

// Looking at the screen

// The frame a window would show now: what a start costs up to its first frame, without the
// picture file of a shot.
CommandResult Driver::frame(const Command&) {
    auto& canvas = host_.drawScreen();
    return CommandResult::done("drew a " + std::to_string(canvas.pixelWidth()) + "x" +
                               std::to_string(canvas.pixelHeight()) + " frame");
}

CommandResult Driver::shot(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("shot needs a file name");
    auto& canvas = host_.drawScreen();
    if (!canvas.writePNG(command.text)) return CommandResult::failed("cannot write " + command.text);
    return CommandResult::done("saved a " + std::to_string(canvas.pixelWidth()) + "x" +
                               std::to_string(canvas.pixelHeight()) + " shot to " + command.text);
}

CommandResult Driver::tree(const Command&) {
    std::string text = screen_.describe();
    if (text.empty()) return CommandResult::failed("no window is showing");
    text.pop_back();
    return CommandResult::done(text);
}

// The app's life

CommandResult Driver::url(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("url needs a URL");
    bool taken = kit::Application::shared().deliverURL(command.text);
    return CommandResult::done("delivered " + command.text +
                               (taken ? ": the app took it" : ": the app refused it"));
}

CommandResult Driver::background(const Command&) {
    auto& application = kit::Application::shared();
    if (application.state() == kit::ApplicationState::Background)
        return CommandResult::failed("the app is in the background already");
    application.enterBackground();
    return CommandResult::done("the app went to the background");
}

CommandResult Driver::foreground(const Command&) {
    auto& application = kit::Application::shared();
    if (application.state() != kit::ApplicationState::Background)
        return CommandResult::failed("the app is in the foreground already");
    application.enterForeground();
    return CommandResult::done("the app came to the foreground");
}

CommandResult Driver::quit(const Command&) {
    return {true, "bye", true};
}

// The outside world

CommandResult Driver::location(const Command& command) {
    auto numbers = Command::parse("location " + replaceCommas(command.text)).numbers(2);
    if (!numbers) return CommandResult::failed("location needs <latitude>,<longitude>");
    double latitude = (*numbers)[0], longitude = (*numbers)[1];
    if (!(std::abs(latitude) <= 90) || !(std::abs(longitude) <= 180))
        return CommandResult::failed("latitude goes from -90 to 90 and longitude from -180 to 180");
    kit::LocationManager::shared().setPosition({latitude, longitude});
    return CommandResult::done("the phone stands at " + formatNumber(latitude) + ", " +
                               formatNumber(longitude));
}

CommandResult Driver::push(const Command& command) {
    auto payload = nlohmann::json::parse(command.text, nullptr, false);
    if (!payload.is_object()) return CommandResult::failed("push needs a JSON object");
    kit::PushService::shared().receiveRemoteNotification(std::move(payload));
    return CommandResult::done("the push service sent a notification");
}

// The customer taps the newest notification in the phone's list: the app comes back through it.
CommandResult Driver::open(const Command&) {
    if (!isBackground())
        return CommandResult::failed("the app is in the foreground: its notifications arrive with push");
    const auto& payload = kit::PushService::shared().lastSent();
    if (!payload) return CommandResult::failed("no notification to open (push one first)");
    kit::Application::shared().openFromRemoteNotification(*payload);
    return CommandResult::done("the app came to the foreground from the notification");
}

namespace {

bool namesPicture(const std::string& text) {
    return text.ends_with(".png") || text.ends_with(".jpg") || text.ends_with(".jpeg");
}

}  // namespace

CommandResult Driver::scan(const Command& command) {
    if (command.text.empty()) return CommandResult::failed("scan needs a text or a picture file");
    std::optional<kit::Image> held;
    std::string what;
    if (namesPicture(command.text)) {
        std::string error;
        held = kit::Image::fromFile(command.text, &error);
        if (!held) return CommandResult::failed("cannot read " + command.text + ": " + error);
        what = "the picture " + command.text;
    } else {
        held = kit::CodeReader::makeQRCode(command.text, kScanCodePixels);
        if (!held) return CommandResult::failed("cannot draw a QR code of \"" + command.text + "\"");
        what = "a QR code of \"" + command.text + "\"";
    }
    // The camera films the screen's shape; the picture is held up in the middle of its view.
    double scale = host_.options().pixelScale();
    kit::Size frame{host_.options().screenSize.width * scale, host_.options().screenSize.height * scale};
    double width = frame.width * kHeldPictureWidth;
    double height = width * held->size().height / std::max(1.0, held->size().width);
    kit::Rect place{(frame.width - width) / 2, (frame.height - height) / 2, width, height};
    kit::CaptureSession::showPicture(kit::CaptureSession::frameHolding(*held, frame, place));
    return CommandResult::done("the camera sees " + what);
}

CommandResult Driver::pick(const Command& command) {
    std::optional<kit::Image> picked;
    if (command.text != "cancel") {
        if (command.text.empty()) return CommandResult::failed("pick needs a picture file or cancel");
        std::string error;
        picked = kit::Image::fromFile(command.text, &error);
        if (!picked) return CommandResult::failed("cannot read " + command.text + ": " + error);
    }
    bool answered = picked ? kit::ImagePickerController::pick(*picked) : kit::ImagePickerController::cancel();
    if (answered)
        return CommandResult::done(picked ? "the picker picked " + command.text : "the picker was cancelled");
    kit::ImagePickerController::scriptAnswer(picked);
    return CommandResult::done("no picker is up: the next one gets the answer");
}

CommandResult Driver::camera(const Command& command) {
    using kit::AuthorizationStatus;
    if (command.text != "allow" && command.text != "deny") return CommandResult::failed("camera allow|deny");
    auto answer = command.text == "allow" ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    kit::CaptureSession::setUserAnswer(answer);
    // Once asked, the choice lives in the phone's settings, where the user changes it.
    if (kit::CaptureSession::authorizationStatus() != AuthorizationStatus::NotDetermined)
        kit::CaptureSession::setAuthorizationStatus(answer);
    return CommandResult::done("the camera is " +
                               std::string(command.text == "allow" ? "allowed" : "denied"));
}

// How the wallet app ends the next payment the app hands it (a valid one; a badly signed order
// fails with 4000 whatever is lined up). A second `wallet` before that payment takes the first one's
// place: a status set for an order the server then refused does not wait for the next payment.
CommandResult Driver::wallet(const Command& command) {
    static const std::set<std::string> kStatuses = {"9000", "6001", "6002", "4000"};
    if (!kStatuses.contains(command.text))
        return CommandResult::failed(
            "wallet needs 9000 (paid), 6001 (cancelled), 6002 (network) or 4000 (failed)");
    kit::WalletClient::shared().setNextResultStatus(command.text);
    return CommandResult::done("the wallet ends the next payment with " + command.text);
}

CommandResult Driver::help(const Command&) {
    return CommandResult::done(
        "tap <text> | tap <x> <y> | drag <x1> <y1> <x2> <y2> | type <text> | enter | erase [n] | back |\n"
        "wait <seconds> | idle | frame | shot <file.png> | tree | alert <button> | url <url> | background |\n"
        "foreground | location <lat>,<lng> | push <json> | open (the newest notification, from the\n"
        "background) | scan <text>|<file.png> | pick <file.png>|cancel | camera allow|deny |\n"
        "wallet <9000|6001|6002|4000> (the next payment's end) | quit\n"
        "tap also takes a picture button's label (\"tap 返回\"); `tree` shows labels in [ ].\n"
        "type drops the spaces at either end of its text: to type them (or only spaces) put the text in\n"
        "double quotes, as type \"  \" (two spaces) or type \" 1\".");
}

}  // namespace sim
