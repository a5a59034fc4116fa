#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Object.h"
#include "kit/base/Result.h"
#include "kit/gfx/CairoCanvas.h"
#include "sim/Options.h"

namespace demo {
class DemoServer;
}

namespace sim {

struct PaymentKeys;

// The app running on the desktop: its home folder, its settings, the server it talks to, the
// phone's screen, the clock, and the application delegate made by class name. One host at a time
// per process (the kit's application and run loop are process-wide).
class Host {
public:
    // A line for the console: what the user of a phone would see outside the app (an SMS, another
    // app the app handed over to).
    using NoticeSink = std::function<void(const std::string& line)>;

    // Beside the app's folders in the home: the demo payment's keys.
    static constexpr const char* kPaymentKeyFolder = "keys";
    // In the home's Library, so that --fresh empties it too: the embedded server's state, its
    // uploads beside it.
    static constexpr const char* kServerStateFile = "demo-server.sqlite";

    explicit Host(Options options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Where notices go; they are told on the main run loop.
    void setNoticeSink(NoticeSink sink) { *noticeSink_ = std::move(sink); }
    // Prepares home, server, settings, screen and clock, then launches the app. Fails, saying why,
    // when any of it fails.
    kit::Result<void> start();

    // The application delegate's class that `options` start: --app, else the app where it is
    // linked in, else the gallery.
    static std::string delegateNameFor(const Options& options);
    // The name the app package gives the app (its display name), as a desktop shows it in a title.
    static std::string appName();

    const Options& options() const { return options_; }
    const std::string& delegateName() const { return delegateName_; }
    const std::filesystem::path& home() const { return home_; }
    // Whether the home stays after the host (else it is a temporary folder, removed at the end).
    bool keepsHome() const { return !temporaryHome_; }
    const std::string& serverBase() const { return serverBase_; }
    // The embedded server, or null when the app talks to --server.
    demo::DemoServer* embeddedServer() const { return server_.get(); }

    // What of the host's end outlasts the process, for a process that has to end where it stands: the
    // embedded server ends the calls under way and closes its state file, the payment keys are
    // written, a temporary home is removed. Each change of the app's state was written as it was made.
    void finishBeforeExit();

    // Every visible window, lowest level first, drawn anew into the screen's canvas, which the host
    // keeps (with the scaled pictures it holds) from frame to frame.
    kit::CairoCanvas& drawScreen();

private:
    kit::Result<void> prepareHome();
    kit::Result<void> prepareServer(const std::string& salt);
    // The keys made for the home (beside the app's folders, kept by --fresh): the merchant's values in
    // the settings, the wallet stand-in and the embedded server told who signs what.
    void preparePayment(nlohmann::json& settings, const kit::Result<PaymentKeys>& prepared);
    // Makes or reads the keys on a thread of their own, then prepares the payment with them and writes
    // `settings` again, on the main loop.
    void preparePaymentInBackground(nlohmann::json settings);
    // Writes the app's settings file: keeps what is already there, points it at the server.
    kit::Result<void> writeSettings(nlohmann::json settings);
    // Shows every SMS code the embedded server sends as a notice.
    void showSentCodes();
    // Shows as a notice each hand-off to another app (no other app shows here).
    void showHandOffs();
    void prepareScreenAndClock();
    kit::Result<void> launchDelegate();
    void stopServerAndKeys();
    void removeTemporaryHome();

    Options options_;
    std::filesystem::path home_;
    bool temporaryHome_ = false;
    std::unique_ptr<demo::DemoServer> server_;
    std::string serverBase_;
    std::string delegateName_;
    std::shared_ptr<kit::Object> delegate_;
    // Shared with the tasks that carry notices over to the main loop.
    std::shared_ptr<NoticeSink> noticeSink_ = std::make_shared<NoticeSink>();
    std::jthread dateFormats_;  // loads the date formats' data for the status bar's clock
    std::future<void> paymentKeys_;
    // Made beside the start: a screen-sized buffer costs milliseconds of fresh memory.
    std::future<std::unique_ptr<kit::CairoCanvas>> screenMade_;
    std::unique_ptr<kit::CairoCanvas> screen_;
};

}  // namespace sim
