// quimbrel-server [--port N] [--data FILE] [--seed DIR] [--pictures DIR] [--uploads DIR]
//                 (--salt-file F | --settings F)
// Serves the demo REST API on 127.0.0.1 until interrupted; with --data its state outlives the run.
// The host's settings also name the wallet platform's key, without which no wallet payment is ever
// confirmed.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "kit/base/Log.h"
#include "server/DemoServer.h"
#include "server/SigningSalt.h"
#include "server/WalletKey.h"

static int usage() {
    std::fprintf(stderr,
                 "usage: quimbrel-server [--port N] [--data FILE] [--seed DIR] [--pictures DIR] [--uploads "
                 "DIR] (--salt-file F | --settings F)\n");
    return 2;
}

static sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

int main(int argc, char** argv) {
    // Blocked before the server's threads start, so that only sigwait() sees the signals.
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    demo::DemoServerOptions options;
    std::string walletKey;
    options.port = 8080;
    options.logRequests = true;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string_view option = argv[i];
            if (i + 1 >= argc) return usage();
            std::string value = argv[++i];
            if (option == "--port")
                options.port = std::stoi(value);
            else if (option == "--data")
                options.stateFile = value;
            else if (option == "--seed")
                options.dataDir = value;
            else if (option == "--pictures")
                options.pictureDir = value;
            else if (option == "--uploads")
                options.uploadDir = value;
            else if (option == "--salt-file")
                options.salt = demo::SigningSalt::fromSaltFile(value);
            else if (option == "--settings") {
                options.salt = demo::SigningSalt::fromSettingsFile(value);
                walletKey = demo::WalletKey::fromSettingsFile(value);
            } else
                return usage();
        }
        if (options.salt.empty()) return usage();
        auto made = demo::DemoServer::make(options);
        if (!made.ok()) {
            std::fprintf(stderr, "quimbrel-server: %s\n", made.error().message.c_str());
            return 1;
        }
        demo::DemoServer& server = *made.value();
        server.setWalletPublicKey(walletKey);
        if (walletKey.empty())
            std::fprintf(stderr,
                         "quimbrel-server: no wallet key in the settings: wallet payments stay unpaid\n");
        // As a rule a refused start is a port in use: by another server, which keeps it.
        if (auto started = server.start(); !started.ok()) {
            std::fprintf(stderr, "quimbrel-server: %s\n", started.error().message.c_str());
            return 1;
        }
        // The address the host's --server and the settings' server_base take (the API is below it).
        std::printf("quimbrel-server: serving %s\n", server.address().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quimbrel-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
