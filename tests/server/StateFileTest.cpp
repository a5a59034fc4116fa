#include "kit/base/Log.h"
#include "server/Envelope.h"
#include "server/OrderService.h"
#include "tests/support/DemoServerFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace {

using nlohmann::json;
using Fixture = qbtest::DemoServerFixture;

std::string fileContent(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Runs SQL on a database file beside any server; false when SQLite refuses it.
bool runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* opened = nullptr;
    sqlite3_open(file.c_str(), &opened);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Triggers that make the file refuse some writes, as a full disk or a broken file would.
constexpr const char* kRefuseFavourite107 =
    "CREATE TRIGGER refuse BEFORE INSERT ON state WHEN NEW.name = 'favourites' AND NEW.value LIKE "
    "'%\"107\"%' BEGIN SELECT RAISE(ABORT, 'the test refuses it'); END";
constexpr const char* kRefuseNamesOfRefused =
    "CREATE TRIGGER refuse BEFORE INSERT ON state WHEN NEW.value LIKE '%refused %' "
    "BEGIN SELECT RAISE(ABORT, 'the test refuses it'); END";

// The demo server on a state file in a folder of the test's own, started again as the test needs.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("qb-state-file-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(folder);
    }
    // Stops the server (when one runs) and starts one on the file.
    void restart() {
        server.reset();
        server = std::make_unique<Fixture>(file());
    }
    std::filesystem::path file() const { return folder / "state.sqlite"; }
    json call(const std::string& path, const demo::FieldMap& fields, const Fixture::Session& who) {
        auto answer = server->post(path, fields, who.headers());
        EXPECT_EQ(answer.code(), 0) << path << " " << answer.body;
        return answer.code() == 0 ? json(answer.data()) : json();
    }
    // What the customer's pages show of everything the server keeps for them (the cart's lines: its
    // activity dates from the server's start); the pictures' addresses name whichever port it got.
    std::string everythingOf(const Fixture::Session& who, const std::string& orderNo) {
        json everything = {{"orders", call("order/get_list", {{"goods_visible", "1"}}, who)},
                           {"log", call("order/status_log", {{"order_no", orderNo}}, who)},
                           {"addresses", call("address/get_list", {{"num", "999"}}, who)},
                           {"last address", call("address/get_last", {}, who)},
                           {"favourites", call("shop/favorite_shops", {}, who)},
                           {"coupons", call("coupon/get_list", {{"status", "0"}}, who)},
                           {"cart", call("cart/get_info", {}, who)["goods_list"]}};
        auto text = everything.dump(1);
        auto address = server->server().address();
        for (auto at = text.find(address); at != std::string::npos; at = text.find(address, at))
            text.replace(at, address.size(), "SERVER");
        return text;
    }

    std::filesystem::path folder;
    std::unique_ptr<Fixture> server;
};

TEST_F(StateFile, ACustomersStateOutlivesARestart) {
    restart();
    auto session = server->login();
    auto address = call("address/add",
                        {{"name", "赵六"},
                         {"mobile", "13600001234"},
                         {"city_id", "219"},
                         {"district", "西湖文化广场"},
                         {"address", "环城北路1号5楼"}},
                        session);
    call("shop/favorite_add", {{"shop_id", "105"}}, session);
    call("coupon/bind_ticket", {{"ticket_code", "QB2026B001"}}, session);
    auto ordered = call("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, session)["cart_id"].dump();
    auto kept = call("cart/add", {{"shop_id", "101"}, {"goods_id", "1020"}}, session)["cart_id"];
    std::string orderNo = call("order/add",
                               {{"shop_id", "101"},
                                {"cart_ids", ordered},
                                {"address_id", address["addressid"].dump()},
                                {"deliver_type", "0"},
                                {"pay_type", "40"}},
                               session)["order_no"];
    ASSERT_TRUE(server->server().setOrderStatus(session.userId, orderNo, demo::OrderService::Completed));
    call("score/add", {{"order_no", orderNo}, {"score", "4"}, {"content", "好吃"}}, session);
    call("join/sale",
         {{"name", "张三"},
          {"identity", "110101199001011234"},
          {"mobile", "13800000000"},
          {"shopname", "小店"},
          {"owner", "李四"},
          {"ownermobile", "13900000000"}},
         session);
    auto before = everythingOf(session, orderNo);
    for (const auto& shown :
         {orderNo, std::string("好吃"), std::string("QB2026B001"), std::string("三里屯坚果站"),
          std::string("环城北路1号5楼"), std::string("全麦饼干")})
        ASSERT_NE(before.find(shown), std::string::npos) << shown;

    restart();
    EXPECT_EQ(everythingOf(session, orderNo), before) << "the same token reads the same state";
    EXPECT_EQ(server->server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    auto applications = server->server().joinApplicationsOf(session.userId);
    ASSERT_EQ(applications.size(), 1u);
    EXPECT_EQ(applications[0].fields.at("shopname"), "小店");
    EXPECT_EQ(server->server().uploadDir(), folder / "state-uploads") << "photos are kept beside the file";

    // What the server hands out next follows on from the last run.
    EXPECT_NE(server->login("13900000000").userId, session.userId);
    EXPECT_EQ(server->post("coupon/bind_ticket", {{"ticket_code", "QB2026B001"}}, session.headers()).code(),
              demo::EnvelopeCode::BadField)
        << "a code binds once, across runs too";
    EXPECT_NE(call("cart/add", {{"shop_id", "101"}, {"goods_id", "1001"}}, session)["cart_id"], kept);
    EXPECT_EQ(server
                  ->post("order/add",
                         {{"shop_id", "101"},
                          {"cart_ids", ordered},
                          {"address_id", address["addressid"].dump()},
                          {"deliver_type", "0"},
                          {"pay_type", "40"}},
                         session.headers())
                  .code(),
              demo::EnvelopeCode::BadField)
        << "an ordered line stays ordered";

    call("user/log_out", {}, session);
    restart();
    EXPECT_EQ(server->post("address/get_list", {}, session.headers()).code(),
              demo::EnvelopeCode::SessionExpired)
        << "a logged-out token stays out";
}

TEST_F(StateFile, AFreshFileHoldsNothingAndAResetEmptiesIt) {
    restart();
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_TRUE(Fixture::savedParts(file()).empty());
    auto session = server->login();
    EXPECT_EQ(Fixture::savedParts(file()), std::vector<std::string>{"sessions"})
        << "only what changed is written";
    EXPECT_EQ(fileContent(file()).find(session.token), std::string::npos) << "no usable token in the file";
    restart();
    EXPECT_TRUE(call("coupon/get_list", {}, session).is_array()) << "the session is still open";

    server->server().reset();
    restart();
    EXPECT_EQ(server->post("coupon/get_list", {}, session.headers()).code(),
              demo::EnvelopeCode::SessionExpired);
    EXPECT_EQ(server->login().userId, session.userId) << "the first customer again";
}

// A change the file refuses to keep is answered with an error and undone in memory too; the file
// keeps what it had, and the changes after it are kept again once the file takes them.
TEST_F(StateFile, AChangeTheFileCannotKeepIsRefusedAndUndone) {
    restart();
    auto session = server->login();
    ASSERT_TRUE(runSql(file(), kRefuseFavourite107));
    kit::LogCapture log;
    auto refused = server->post("shop/favorite_add", {{"shop_id", "107"}}, session.headers());
    EXPECT_EQ(refused.code(), demo::EnvelopeCode::ServerFault) << refused.body;
    EXPECT_TRUE(
        log.contains("demo server: cannot save its state in " + file().string() + ": the test refuses it"));
    EXPECT_TRUE(server->server().favouriteShopsOf(session.userId).empty()) << "undone in memory";
    EXPECT_EQ(Fixture::savedParts(file()), std::vector<std::string>{"sessions"});

    call("shop/favorite_add", {{"shop_id", "105"}}, session);
    restart();
    EXPECT_EQ(server->server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    EXPECT_TRUE(call("coupon/get_list", {}, session).is_array()) << "the session the file had";
}

// Calls run on several threads: one call's refused change, undone, must take no other call's kept
// change with it, and no call is refused for another's change.
TEST_F(StateFile, ARefusedChangeUndoesNoOtherCallsChange) {
    constexpr int kThreads = 8;
    constexpr int kCallsEach = 6;
    restart();
    auto session = server->login();
    call("address/get_list", {}, session);  // the demo addresses of a new book
    ASSERT_TRUE(runSql(file(), kRefuseNamesOfRefused));
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::vector<std::string> kept, refused;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                auto name = (i % 2 ? "refused " : "kept ") + std::to_string(t) + "-" + std::to_string(i);
                auto answer = server->post("address/add",
                                           {{"name", name},
                                            {"mobile", "13600001234"},
                                            {"city_id", "219"},
                                            {"district", "西湖文化广场"},
                                            {"address", "环城北路1号"}},
                                           session.headers());
                std::lock_guard lock(mutex);
                (answer.code() == 0 ? kept : refused).push_back(name);
            }
        });
    for (auto& thread : threads) thread.join();
    for (const auto& name : kept) EXPECT_TRUE(name.starts_with("kept")) << name << " kept";
    for (const auto& name : refused) EXPECT_TRUE(name.starts_with("refused")) << name << " refused";
    ASSERT_EQ(kept.size(), std::size_t(kThreads * kCallsEach / 2));
    std::sort(kept.begin(), kept.end());

    restart();
    std::vector<std::string> names;
    for (const auto& address : call("address/get_list", {{"num", "999"}}, session)) {
        auto name = address["username"].get<std::string>();
        EXPECT_FALSE(name.starts_with("refused")) << name;
        if (name.starts_with("kept")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, kept) << "every change acknowledged is in the file";
}

// Changes written into a file that is no longer at the path would be lost at the stop: once the file
// was deleted or another put in its place, every change is refused (reads go on), and the path
// holds what was put there.
TEST_F(StateFile, AFileDeletedOrReplacedUnderTheServerTakesNoMoreChanges) {
    auto other = folder / "other.sqlite";
    server = std::make_unique<Fixture>(other);
    server->login("13900000000");
    server.reset();
    auto otherContent = fileContent(other);
    std::filesystem::copy_file(other, folder / "other-copy.sqlite");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::optional<std::string> left;  // the path's content afterwards; nothing: no file
    };
    const Case cases[] = {
        {"deleted", [&] { std::filesystem::remove(file()); }, std::nullopt},
        {"replaced", [&] { std::filesystem::rename(folder / "other-copy.sqlite", file()); }, otherContent},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file());
        restart();
        auto session = server->login();
        c.change();
        kit::LogCapture log;
        for (const char* shop : {"105", "106"}) {
            auto refused = server->post("shop/favorite_add", {{"shop_id", shop}}, session.headers());
            EXPECT_EQ(refused.code(), demo::EnvelopeCode::ServerFault) << c.what << " " << shop;
        }
        EXPECT_TRUE(log.contains("demo server: cannot save its state in " + file().string() +
                                 ": the file was deleted or replaced while the server ran"))
            << c.what;
        EXPECT_TRUE(server->server().favouriteShopsOf(session.userId).empty()) << c.what;
        EXPECT_EQ(server->post("shop/favorite_shops", {}, session.headers()).code(), 0)
            << c.what << ": reads go on";

        server.reset();
        auto left = std::filesystem::exists(file()) ? std::optional(fileContent(file())) : std::nullopt;
        EXPECT_EQ(left, c.left) << c.what;
    }
}

// One server at a time on a file: the second is refused, naming the file; the first goes on and
// keeps all it is told, its file written by no one else.
TEST_F(StateFile, OneServerAtATimeOnAFile) {
    restart();
    auto session = server->login();
    try {
        Fixture second(file());
        ADD_FAILURE() << "a second server started on the file";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "demo server state " + file().string() +
                                                 ": in use by another demo server (one server at a time on a "
                                                 "state file)");
    }
    call("shop/favorite_add", {{"shop_id", "105"}}, session);
    restart();
    EXPECT_EQ(server->server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    EXPECT_TRUE(call("coupon/get_list", {}, session).is_array()) << "the session is in the file too";
}

// A file the server cannot take is named with the reason, and left for its owner to look at.
TEST_F(StateFile, RefusesAFileItCannotReadAndLeavesItAsItWas) {
    restart();
    server->login();
    server.reset();
    auto saved = folder / "saved.sqlite";
    std::filesystem::copy_file(file(), saved);
    auto damaged = [&](const char* sql) {
        return [&, sql] {
            std::filesystem::copy_file(saved, file(), std::filesystem::copy_options::overwrite_existing);
            ASSERT_TRUE(runSql(file(), sql)) << sql;
        };
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a database", [&] { std::ofstream(file()) << "orders: 3\n"; }, "file is not a database"},
        {"a folder", [&] { std::filesystem::create_directory(file()); }, "unable to open database file"},
        {"another program's database", [&] { ASSERT_TRUE(runSql(file(), "CREATE TABLE notes (text TEXT)")); },
         "not a demo server state file of format 1"},
        {"a newer format", damaged("PRAGMA user_version = 2"), "not a demo server state file of format 1"},
        {"a part that is not JSON",
         damaged("UPDATE state SET value = '{\"accounts\": ' WHERE name = 'sessions'"),
         "the saved sessions cannot be read back"},
        {"a part of another shape",
         damaged("UPDATE state SET value = '{\"accounts\": 5}' WHERE name = 'sessions'"),
         "the saved sessions cannot be read back"},
        // The write-ahead log, once set, would rewrite this one's header.
        {"a part that is not JSON, in a file without the write-ahead log",
         damaged("PRAGMA journal_mode = DELETE; UPDATE state SET value = '{' WHERE name = 'sessions'"),
         "the saved sessions cannot be read back"},
        {"read-only",
         [&] {
             std::filesystem::copy_file(saved, file(), std::filesystem::copy_options::overwrite_existing);
             std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
         },
         "cannot write the file: it is read-only"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(file());
        c.make();
        auto content = fileContent(file());
        try {
            Fixture refused(file());
            ADD_FAILURE() << c.what << ": the server started";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(file().string()), std::string::npos) << c.what << ": " << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(fileContent(file()), content) << c.what << ": the file is left as it was";
    }
}

}  // namespace
