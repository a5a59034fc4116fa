/*
 * Runs the server executable as a child process and checks it from outside. A port already in use,
 * a held or read-only state file, and a state file in a missing folder each end it with a one-line
 * message and an exit status. Its lock holds the state file under every name that reaches it, and
 * its settings name the wallet public key. A signed payment notice confirms an order made through
 * the REST calls. SettingsFolder writes the settings, and ServerProcess spawns the program, reads
 * its merged output line by line and stops it on destruction.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "kit/base/Base64.h"
#include "kit/base/RsaSignature.h"
#include "server/DemoServer.h"
#include "server/RequestSignature.h"
#include "server/StateStore.h"
#include "server/WalletKey.h"
#include "tests/server/StateFileNames.h"
#include "tests/support/RsaKeys.h"
#include "tests/support/TempFolder.h"

// Hands the test's own environment to each spawned server.
extern char** environ;

namespace {

using nlohmann::json;
using Fields = std::map<std::string, std::string>;

// Written into every settings file as sign_salt and also used to sign the test's requests, so
// client and server hold the same salt.
constexpr const char* kSalt = "qbtestsalt0123456789";

// A settings file as the host writes it, in a folder of its own.
class SettingsFolder {
public:
    SettingsFolder()
        : folder_(std::filesystem::temp_directory_path() / ("qb-standalone-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    // The error_code overload keeps the destructor from throwing when removal fails.
    ~SettingsFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // Every call rewrites the same settings.json, so callers use a returned path before the next
    // write.
    std::filesystem::path write(const json& settings) const {
        auto file = folder_ / "settings.json";
        std::ofstream(file) << settings.dump();
        return file;
    }

private:
    std::filesystem::path folder_;
};

constexpr double kStopSeconds = 10;

// quimbrel-server as a program of its own, its output (both streams) on one pipe.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> arguments) {
        int output[2];
        // If the pipe cannot be made, no child is started and pid_ and output_ stay -1; the
        // destructor then signals nothing.
        if (pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in order: both streams are duplicated onto the write end first, then
        // the child closes its inherited copies of both pipe ends.
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        // The executable path also becomes argv[0], and argv ends with the null pointer that
        // posix_spawn requires.
        arguments.insert(arguments.begin(), QB_SERVER_EXECUTABLE);
        std::vector<char*> argv;
        for (auto& word : arguments) argv.push_back(word.data());
        argv.push_back(nullptr);
        // On failure pid_ is reset to -1 so that later waits and the destructor do not act on an
        // unset id.
        if (posix_spawn(&pid_, QB_SERVER_EXECUTABLE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end, or reads would never see end-of-file once the child
        // exits, and awaitLine would wait out its full limit.
        close(output[1]);
        output_ = output[0];
    }
    // Stopped as an operator stops it, so that it removes the upload folder it made in the temporary
    // folder; killed when it does not end.
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // exitStatus reaps the child and sets pid_ to -1. If SIGTERM does not end it within
            // kStopSeconds, SIGKILL follows and the blocking waitpid reaps it.
            if (!exitStatus(kStopSeconds)) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (output_ >= 0) close(output_);
    }

    // The first output line matching `pattern`, waiting at most `seconds`; its first group.
    std::optional<std::string> awaitLine(const std::regex& pattern, double seconds) {
        // Bytes are read one at a time, so nothing past the matching line is consumed and a later
        // call starts at the next line. The 100 ms poll lets the deadline be rechecked.
        // End-of-file or a read error gives nullopt at once. A pattern without a group returns the
        // whole line.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::string line;
        while (std::chrono::steady_clock::now() < end) {
            pollfd watched{output_, POLLIN, 0};
            if (poll(&watched, 1, 100) <= 0) continue;
            char c;
            if (read(output_, &c, 1) != 1) return std::nullopt;
            if (c != '\n') {
                line += c;
                continue;
            }
            std::smatch match;
            if (std::regex_search(line, match, pattern)) return match.size() > 1 ? match[1].str() : line;
            line.clear();
        }
        return std::nullopt;
    }
    // The exit status once the program has ended, waiting at most `seconds`.
    std::optional<int> exitStatus(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            int status = 0;
            // WNOHANG keeps each check from blocking. The do-while checks at least once even when
            // seconds is 0, then every 20 ms.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A child ended by a signal gives 1000 plus its number, e.g. SIGKILL (9) gives
                // 1009, which no exit code in 0-255 can equal.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return std::nullopt;
    }
    // The port the program serves on, from its "serving" line.
    std::optional<int> servingPort(double seconds) {
        // With --port 0 the port is chosen at start-up, so this output line is the only place the
        // test learns it.
        auto port = awaitLine(std::regex("serving http://127\\.0\\.0\\.1:([0-9]+)"), seconds);
        return port ? std::optional<int>(std::stoi(*port)) : std::nullopt;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// The limits are generous: a sanitized server starting beside a full test run can be slow.
constexpr double kStartSeconds = 60;

TEST(StandAloneServer, RefusesAPortInUseAndSaysSo) {
    SettingsFolder folder;
    auto settings = folder.write({{"sign_salt", kSalt}});
    // The first server picks a free port; the second is then started on exactly that port so it
    // must fail to listen.
    ServerProcess first({"--port", "0", "--settings", settings.string()});
    auto port = first.servingPort(kStartSeconds);
    ASSERT_TRUE(port);

    ServerProcess second({"--port", std::to_string(*port), "--settings", settings.string()});
    auto message =
        second.awaitLine(std::regex("cannot listen on 127\\.0\\.0\\.1:[0-9]+: (.*)"), kStartSeconds);
    ASSERT_TRUE(message) << "no refusal";
    EXPECT_EQ(*message, "Address already in use");
    auto status = second.exitStatus(kStartSeconds);
    ASSERT_TRUE(status);
    // Only a non-zero status is required here, since the message is the specific part.
    EXPECT_NE(*status, 0);
}

// A state file the server cannot take ends it at the start (exit 1), with a message naming the file.
TEST(StandAloneServer, RefusesAStateFileItCannotTakeAndSaysWhy) {
    SettingsFolder folder;
    auto settings = folder.write({{"sign_salt", kSalt}});
    qbtest::TempFolder data("qb-standalone-data");
    auto file = data / "state.sqlite";
    auto serverOn = [&](const std::filesystem::path& stateFile) {
        return std::make_unique<ServerProcess>(std::vector<std::string>{
            "--port", "0", "--data", stateFile.string(), "--settings", settings.string()});
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ServerProcess>()> prepare;  // what holds the file meanwhile
        std::string reason;
    };
    const Case cases[] = {
        {"held by another server",
         [&] {
             // The holder is returned so its server keeps running while the refused one starts. It
             // is destroyed at the end of the iteration, which stops it before the next case
             // replaces the file.
             auto holder = serverOn(file);
             EXPECT_TRUE(holder->servingPort(kStartSeconds)) << "the first server did not start";
             return holder;
         },
         "in use by another demo server (one server at a time on a state file)"},
        {"read-only",
         [&] {
             // Replaces whatever the previous case left with an empty file only its owner may
             // read; nothing needs to run meanwhile, so the holder is empty.
             std::filesystem::remove(file);
             std::ofstream(file) << "";
             std::filesystem::permissions(file, std::filesystem::perms::owner_read);
             return std::unique_ptr<ServerProcess>();
         },
         "cannot write the file: it is read-only"},
    };
    for (const auto& c : cases) {
        auto holder = c.prepare();
        // The folder's names are taken after the case is prepared, so a refused server that left
        // any journal, lock or other file beside the state file would change the list.
        auto names = qbtest::namesIn(data.path());
        auto refused = serverOn(file);
        auto message =
            refused->awaitLine(std::regex("quimbrel-server: (demo server state .*)"), kStartSeconds);
        ASSERT_TRUE(message) << c.what << ": no refusal";
        EXPECT_EQ(*message, "demo server state " + file.string() + ": " + c.reason) << c.what;
        EXPECT_EQ(refused->exitStatus(kStartSeconds), 1) << c.what;
        EXPECT_EQ(qbtest::namesIn(data.path()), names) << c.what << ": nothing made";
    }
    // A size of zero shows the refused servers wrote nothing into the read-only file.
    EXPECT_EQ(std::filesystem::file_size(file), 0u) << "the read-only file is left as it was";

    // A typo in the path must not look like lost data: a folder that is not there is not made.
    auto missing = data / "missing" / "state.sqlite";
    auto refused = serverOn(missing);
    auto message = refused->awaitLine(std::regex("quimbrel-server: (demo server state .*)"), kStartSeconds);
    ASSERT_TRUE(message) << "no refusal";
    EXPECT_EQ(*message, "demo server state " + missing.string() + ": there is no folder " +
                            missing.parent_path().string());
    EXPECT_EQ(refused->exitStatus(kStartSeconds), 1);
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

// The lock follows the file, not the name: while a server runs on its own on a file, no server starts
// on it under any other name.
TEST(StandAloneServer, HoldsItsStateFileWhateverNameReachesIt) {
    SettingsFolder folder;
    auto settings = folder.write({{"sign_salt", kSalt}});
    qbtest::TempFolder data("qb-standalone-names");
    // The state file sits one folder down, under a subfolder "data".
    std::filesystem::create_directory(data / "data");
    auto file = data / "data" / "state.sqlite";
    ServerProcess holder({"--port", "0", "--data", file.string(), "--settings", settings.string()});
    ASSERT_TRUE(holder.servingPort(kStartSeconds));
    // Each name namesReaching yields for the file must be refused while the holder serves.
    qbtest::expectEachNameHeld(qbtest::namesReaching(file));
    demo::LockedFile held;
    // A lock attempt from this process must fail too; held would take the lock only on success.
    EXPECT_FALSE(demo::StateStore::hold(held, file).ok()) << "as the host checks before a wipe";
}

TEST(StandAloneServer, TheSettingsNameTheWalletKey) {
    SettingsFolder folder;
    const auto& platform = qbtest::RsaKeys::platform();
    // Settings without wallet_public_key_file give an empty key, a named file gives its PEM text,
    // and a path with no file throws.
    EXPECT_EQ(demo::WalletKey::fromSettingsFile(folder.write({{"sign_salt", kSalt}})), "");
    EXPECT_EQ(demo::WalletKey::fromSettingsFile(folder.write(
                  {{"sign_salt", kSalt}, {"wallet_public_key_file", platform.publicPemFile.string()}})),
              platform.publicPem);
    EXPECT_THROW((void)demo::WalletKey::fromSettingsFile(
                     folder.write({{"sign_salt", kSalt}, {"wallet_public_key_file", "/no/such/key.pem"}})),
                 std::runtime_error);
}

// The stand-alone server, given the host's settings, confirms a wallet payment as the embedded one does.
TEST(StandAloneServer, ConfirmsAWalletPaymentWithTheKeyTheSettingsName) {
    SettingsFolder folder;
    const auto& platform = qbtest::RsaKeys::platform();
    auto settings =
        folder.write({{"sign_salt", kSalt}, {"wallet_public_key_file", platform.publicPemFile.string()}});
    ServerProcess server({"--port", "0", "--settings", settings.string()});
    auto port = server.servingPort(kStartSeconds);
    ASSERT_TRUE(port);
    httplib::Client http("127.0.0.1", *port);
    http.set_read_timeout(30);
    // Empty until login; afterwards it carries the Token and Uid headers sent with every later
    // call.
    httplib::Headers session;
    auto call = [&](const std::string& path, Fields fields) {
        // The signature is computed over the fields before "sign" is added, so it never covers
        // itself. An answer whose code is not 0 fails the test, and the call returns its "data".
        fields["sign"] = demo::RequestSignature(kSalt).sign(fields);
        auto result = http.Post("/rest_2/" + path, session, httplib::Params(fields.begin(), fields.end()));
        auto answer = result ? json::parse(result->body, nullptr, false) : json();
        EXPECT_EQ(answer.value("code", -1), 0) << path << " " << (result ? result->body : "no answer");
        return answer.is_object() ? answer["data"] : json();
    };

    const std::string phone = "13800000000";
    call("public/send_auth_code", {{"mobile", phone}, {"type_id", "3"}});
    // The four-digit code is taken from the server's own output line for this phone.
    auto code = server.awaitLine(std::regex("auth code for " + phone + ": ([0-9]{4})"), kStartSeconds);
    ASSERT_TRUE(code);
    auto user = call("user/quick_load", {{"mobile", phone}, {"code", *code}});
    session = {{"Token", user["token"].get<std::string>()},
               {"Uid", std::to_string(user["user_id"].get<int>())}};
    // dump() writes the JSON value as text for a form field, e.g. 7 becomes "7".
    auto cartId = call("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}})["cart_id"].dump();
    // num 999 asks for the whole list; the first address listed becomes the order's address.
    auto addressId = call("address/get_list", {{"num", "999"}})[0]["addressid"].dump();
    std::string orderNo = call("order/add", {{"shop_id", "101"},
                                             {"cart_ids", cartId},
                                             {"address_id", addressId},
                                             {"deliver_type", "0"},
                                             {"pay_type", "20"},
                                             {"book_time", " "}})["order_no"];
    // The repaid order's total_amount becomes the notice's total_fee, so the amount notified is
    // the amount owed.
    std::string total = call("order/repay", {{"order_no", orderNo}})["total_amount"];

    // The notice as the wallet platform signs it, over the non-empty fields sorted by name.
    Fields notice = {{"out_trade_no", orderNo},
                     {"total_fee", total},
                     {"trade_status", "TRADE_SUCCESS"},
                     {"trade_no", "W1"},
                     {"notify_id", "1"}};
    std::string text;
    // std::map iterates in name order, so the signed text is name=value pairs joined by '&' in
    // sorted order, starting "notify_id=1&out_trade_no=". sign and sign_type are added only after
    // signing and stay outside the text.
    for (const auto& [name, value] : notice) text += (text.empty() ? "" : "&") + name + "=" + value;
    notice["sign"] = kit::base64Encoded(kit::RsaSignature::sha1(platform.privatePem, text).bytes);
    notice["sign_type"] = "RSA";
    // The notice is posted without the session headers, and the body "success" acknowledges it.
    auto answer = http.Post("/pay/alipay_notify", httplib::Params(notice.begin(), notice.end()));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "success");
    EXPECT_EQ(call("order/detail", {{"order_no", orderNo}})["order_status"], 1) << "paid";
}

}  // namespace
