#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/Log.h"
#include "tests/support/DemoServerFixture.h"
#include "tests/support/TempFolder.h"

namespace qbtest {

// What every app-level test starts from: a fresh app home in a temporary folder (so user defaults
// and files start empty), the main run loop on a virtual clock, a clean Application, log capture,
// and the demo server in-process with the app's settings pointing at it.
// Make one as a member of a test fixture; everything is put back when it is destroyed.
class AppHarness {
public:
    AppHarness();
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    DemoServerFixture& server() { return server_; }
    kit::LogCapture& log() { return log_; }
    const std::filesystem::path& home() const { return home_.path(); }
    // The server address the app's settings hold ("http://127.0.0.1:PORT").
    std::string serverAddress() const;

    // A merchant set up for wallet payments: the settings' "payment" values and key file (keys made
    // by openssl), the wallet stand-in knowing the merchant, and the server the wallet's notices.
    void setUpPayment();
    static constexpr const char* kPartner = "2088000000000001";
    static constexpr const char* kSeller = "pay@quimbrel.test";
    static constexpr const char* kWalletAppId = "2016000000000001";
    static constexpr const char* kShowHost = "m.wallet.test";

    // Moves the virtual clock forward, running what falls due.
    void advance(double seconds);
    // Runs the loop (virtual time standing still) until `done` or a real time-out; answers `done`.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, double realSeconds = 5.0);
    // Runs the loop until no request of the app's HTTP client is running.
    [[nodiscard]] bool waitForRequests(double realSeconds = 5.0);
    // Runs the loop until the work given to the app's background queue so far has handed its
    // results back to the loop.
    [[nodiscard]] bool waitForBackgroundWork(double realSeconds = 5.0);

private:
    TempFolder home_{"quimbrel-test"};
    // The package as the test found it: a test that points the package elsewhere leaves no trace.
    std::vector<std::filesystem::path> bundleRoots_;
    kit::LogCapture log_;
    DemoServerFixture server_;
};

}  // namespace qbtest
