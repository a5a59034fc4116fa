#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kit/base/Log.h"
#include "server/Envelope.h"
#include "server/LockedFile.h"
#include "server/OrderService.h"
#include "tests/server/StateFileFixture.h"
#include "tests/server/StateFileNames.h"
#include "tests/support/DemoServerFixture.h"

namespace {

using nlohmann::json;
using Fixture = qbtest::DemoServerFixture;
using qbtest::fileContent;
using qbtest::namesIn;
using qbtest::overwrite;
using qbtest::refusalOf;
using qbtest::rowsOf;
using qbtest::runSql;
using qbtest::StateFile;

// A state file of format 1, as servers before wrote it: each service's state as one JSON value in
// a row of the table "state". This one holds a login; kFormat1Records adds a customer's records.
constexpr const char* kFormat1File =
    "CREATE TABLE state (name TEXT PRIMARY KEY, value TEXT NOT NULL); PRAGMA user_version = 1;"
    "INSERT INTO state VALUES ('sessions', '{\"accounts\": {\"13800000000\": {\"userId\": 10001, "
    "\"registeredAt\": \"2026-01-01 09:00:00\"}}, \"sessions\": "
    "{\"3eb1bd439947eb762998e566ccc2e099c791118b2f40579cc4f7da2b5061b7f9\": 10001}, \"nextUserId\": 10002}')";
// The session's token, whose SHA-256 the file keeps.
constexpr const char* kFormat1Token = "0123456789abcdef0123456789abcdef";
constexpr const char* kFormat1Records = R"(
INSERT INTO state VALUES ('addresses', '{"books": {"10001": {"addresses": [
    {"addressid": 7, "userid": "10001", "username": "赵六", "phone": "13600001234",
     "address": "环城北路1号"},
    {"addressid": 9, "userid": "10001", "username": "钱七", "phone": "13600005678",
     "address": "环城北路2号"}],
  "lastSaved": 9}}, "nextId": 12}');
INSERT INTO state VALUES ('favourites', '{"favourites": {"10001": ["105"]}}');
INSERT INTO state VALUES ('carts', '{"carts": [[["10001", "101"], [{"cartId": 5, "goodsId": "1011",
  "priceCents": 1200, "count": 3, "added": 1767229200000}]]], "lastShops": {"10001": "101"}, "nextCartId": 6}');
INSERT INTO state VALUES ('coupons', '{"coupons": {"10001": [{"ticketId": 5001, "terms": {"ticket_name": "满减券"},
  "status": 0, "start": 1767229200000, "end": 4102444800000, "discountCents": 500, "startCents": 3000}]},
  "boundCodes": ["QB2026B001"], "nextTicketId": 5002}');
INSERT INTO state VALUES ('orders', '{"orders": [{"userId": "10001", "status": 8, "cartIds": [3],
  "record": {"order_no": "202601010900000004", "shop_id": "101", "order_id": "4"}, "id": 4,
  "log": [{"log_id": "6", "oper_type": "8"}]}], "seededUsers": ["10001"], "nextOrderId": 5, "nextLogId": 7}');
INSERT INTO state VALUES ('joins', '{"applications": {"10001": [{"id": 2, "path": "join/sale",
  "fields": {"shopname": "小店"}, "photos": {}}]}, "nextId": 3}');
)";

// Triggers that make the file refuse some writes, as a full disk or a broken file would.
constexpr const char* kRefuseFavourite107 =
    "CREATE TRIGGER refuse BEFORE INSERT ON favourites WHEN NEW.shop_id = '107' "
    "BEGIN SELECT RAISE(ABORT, 'the test refuses it'); END";
constexpr const char* kRefuseNamesOfRefused =
    "CREATE TRIGGER refuse BEFORE INSERT ON addresses WHEN NEW.record LIKE '%refused %' "
    "BEGIN SELECT RAISE(ABORT, 'the test refuses it'); END";

// What a login writes: the customer, the session and the counter of user ids.
const std::vector<std::string> kLoginTables = {"counters", "customers", "sessions"};

TEST_F(StateFile, ACustomersStateOutlivesARestart) {
    restart();
    auto session = server->login();
    auto address = call("address/add", qbtest::addressForm("赵六", "环城北路1号5楼"), session);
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
    for (const auto& uploads : {folder / "state-uploads", folder / "state-uploads" / "join"})
        EXPECT_EQ(std::filesystem::status(uploads).permissions(), std::filesystem::perms::owner_all)
            << uploads << ": the owner's alone";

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
    EXPECT_TRUE(Fixture::savedTables(file()).empty());
    auto session = server->login();
    EXPECT_EQ(Fixture::savedTables(file()), kLoginTables) << "only what changed is written";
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
    EXPECT_TRUE(server->server().favouriteShopsOf(session.userId).empty()) << "undone";
    EXPECT_EQ(Fixture::savedTables(file()), kLoginTables);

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
                auto answer =
                    server->post("address/add", qbtest::addressForm(name, "环城北路1号"), session.headers());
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
    auto moved = folder / "moved.sqlite";
    const Case cases[] = {
        {"deleted", [&] { std::filesystem::remove(file()); }, std::nullopt},
        {"replaced", [&] { std::filesystem::rename(folder / "other-copy.sqlite", file()); }, otherContent},
        {"moved", [&] { std::filesystem::rename(file(), moved); }, std::nullopt},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file());
        restart();
        auto session = server->login();
        call("shop/favorite_add", {{"shop_id", "104"}}, session);
        c.change();
        kit::LogCapture log;
        for (const char* shop : {"105", "106"}) {
            auto refused = server->post("shop/favorite_add", {{"shop_id", shop}}, session.headers());
            EXPECT_EQ(refused.code(), demo::EnvelopeCode::ServerFault) << c.what << " " << shop;
        }
        EXPECT_TRUE(log.contains("demo server: cannot save its state in " + file().string() +
                                 ": the file was moved, deleted or replaced while the server ran"))
            << c.what;
        EXPECT_EQ(server->server().favouriteShopsOf(session.userId), std::set<std::string>{"104"}) << c.what;
        EXPECT_EQ(server->post("shop/favorite_shops", {}, session.headers()).code(), 0)
            << c.what << ": reads go on";

        server.reset();
        auto left = std::filesystem::exists(file()) ? std::optional(fileContent(file())) : std::nullopt;
        EXPECT_EQ(left, c.left) << c.what;
        for (const auto& name : namesIn(folder))
            EXPECT_FALSE(name.starts_with(file().filename().string() + "-"))
                << c.what << ": " << name << " left beside what is at the path now";
    }
    // Every change acknowledged before the move is in the file itself, wherever it went.
    EXPECT_EQ(rowsOf(moved, "SELECT shop_id FROM favourites"), std::vector<std::string>{"104"});
    EXPECT_EQ(rowsOf(moved, "SELECT count(*) FROM sessions"), std::vector<std::string>{"1"});
}

// A file an earlier build kept with a write-ahead log, left with changes in its log (as after a kill),
// is read with them; from then on every change is in the file itself and nothing is left beside it.
TEST_F(StateFile, AFileWithAWriteAheadLogIsTakenWithWhatItsLogHolds) {
    restart();
    auto session = server->login();
    server.reset();
    {
        sqlite3* opened = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &opened), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
        sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        auto sql =
            "PRAGMA journal_mode = WAL; INSERT INTO favourites VALUES ('" + session.userId + "', '105')";
        ASSERT_EQ(sqlite3_exec(opened, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ASSERT_GT(std::filesystem::file_size(file().string() + "-wal"), 0u);

    restart();
    EXPECT_EQ(server->server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    call("shop/favorite_add", {{"shop_id", "106"}}, session);
    server.reset();
    EXPECT_EQ(namesIn(folder),
              std::set<std::string>({"state.sqlite", "state-uploads", "state-uploads/join"}));
    EXPECT_EQ(rowsOf(file(), "SELECT shop_id FROM favourites ORDER BY shop_id"),
              std::vector<std::string>({"105", "106"}));
}

// One server at a time on a file, whatever name reaches it: the second is refused, naming the file,
// and nothing is made for it; the first goes on and keeps all it is told, its file written by no one
// else. Once it has stopped, a server on another name finds what it kept.
TEST_F(StateFile, OneServerAtATimeOnAFileWhateverNameReachesIt) {
    std::filesystem::create_directory(folder / "data");
    auto first = folder / "data" / "state.sqlite";
    server = std::make_unique<Fixture>(first);
    auto session = server->login();
    auto names = qbtest::namesReaching(first);
    auto before = namesIn(folder);
    qbtest::expectEachNameHeld(names);
    EXPECT_EQ(namesIn(folder), before) << "nothing made for the refused servers";
    call("shop/favorite_add", {{"shop_id", "105"}}, session);
    server.reset();
    // A hard link is refused even with no server on the file: after a crash, what the server had
    // not yet written into the file would wait beside the other name.
    auto hardLink = names.back().path;
    EXPECT_THROW(Fixture refused(hardLink), std::runtime_error);
    std::filesystem::remove(hardLink);
    server = std::make_unique<Fixture>(folder / "data" / "link.sqlite");
    EXPECT_EQ(server->server().favouriteShopsOf(session.userId), std::set<std::string>{"105"});
    EXPECT_TRUE(call("coupon/get_list", {}, session).is_array()) << "the session is in the file too";
}

// A file the server cannot take is named with the reason, and left for its owner to look at; nothing
// is made beside it.
TEST_F(StateFile, RefusesAFileItCannotReadAndLeavesItAsItWas) {
    restart();
    server->login();
    server.reset();
    auto saved = folder / "saved.sqlite";
    std::filesystem::copy_file(file(), saved);
    auto format1 = folder / "format1.sqlite";
    ASSERT_TRUE(runSql(format1, kFormat1File));
    auto damaged = [&](const std::filesystem::path& from, const char* sql) {
        return [&, sql] {
            std::filesystem::copy_file(from, file(), std::filesystem::copy_options::overwrite_existing);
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
        {"cut to 50 bytes",
         [&] {
             std::filesystem::copy_file(saved, file(), std::filesystem::copy_options::overwrite_existing);
             std::filesystem::resize_file(file(), 50);
         },
         "the file is damaged (database disk image is malformed)"},
        {"another program's database", [&] { ASSERT_TRUE(runSql(file(), "CREATE TABLE notes (text TEXT)")); },
         "not a demo server state file of format 2"},
        {"a newer format", damaged(saved, "PRAGMA user_version = 3"),
         "not a demo server state file of format 2"},
        // Carried over from format 1: all of it or nothing.
        {"an old part that is not JSON",
         damaged(
             format1,
             "PRAGMA journal_mode = WAL; UPDATE state SET value = '{\"accounts\": ' WHERE name = 'sessions'"),
         "the saved sessions cannot be read back: malformed JSON"},
        {"an old part of another shape",
         damaged(format1,
                 "PRAGMA journal_mode = WAL; UPDATE state SET value = '{\"accounts\": 5}' WHERE name = "
                 "'sessions'"),
         "the saved sessions cannot be read back"},
        // The write-ahead log, once set, would rewrite this one's header.
        {"an old part that is not JSON, in a file without the write-ahead log",
         damaged(format1, "UPDATE state SET value = '{' WHERE name = 'sessions'"),
         "the saved sessions cannot be read back"},
        {"an old cart line without its id",
         damaged(format1,
                 "INSERT INTO state VALUES ('carts', '{\"carts\": [[[\"10001\", \"101\"], [{\"goodsId\": "
                 "\"1011\", \"priceCents\": 1200, \"count\": 3, \"added\": 1767229200000}]]], \"lastShops\": "
                 "{}, \"nextCartId\": 6}')"),
         "the saved carts cannot be read back: a record without its cartId"},
        {"a hard link beside it",
         [&] {
             std::filesystem::copy_file(saved, file());
             std::filesystem::create_hard_link(file(), folder / "other-name.sqlite");
         },
         "the file has other names (hard links): keep only one, or copy the file"},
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
        auto names = namesIn(folder);
        auto refusal = refusalOf(file());
        EXPECT_NE(refusal.find(file().string()), std::string::npos) << c.what << ": " << refusal;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.what << ": " << refusal;
        EXPECT_EQ(fileContent(file()), content) << c.what << ": the file is left as it was";
        EXPECT_EQ(namesIn(folder), names) << c.what << ": nothing made beside it";
    }
}

// A damaged file is refused at the start with the reason, wherever the damage lies, before anything
// is served from it or written into it: the file is left byte for byte as it was.
TEST_F(StateFile, RefusesADamagedFileAndLeavesItAsItWas) {
    restart();
    auto session = server->login();
    for (int i = 0; i < 120; ++i)
        call("address/add",
             qbtest::addressForm("赵六" + std::to_string(i), "环城北路" + std::to_string(i) + "号"), session);
    auto listed = call("address/get_list", {{"num", "999"}}, session).size();
    server.reset();
    auto healthy = folder / "healthy.sqlite";
    std::filesystem::copy_file(file(), healthy);
    auto content = fileContent(healthy);
    auto page = std::stoul(rowsOf(healthy, "PRAGMA page_size").at(0));
    auto record = content.find("赵六77");
    ASSERT_NE(record, std::string::npos);
    ASSERT_GT(content.size(), 8 * page);
    std::string noise(page, '\0');
    std::minstd_rand random(7);
    for (auto& byte : noise) byte = char(random());

    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"noise over a page of records", [&] { overwrite(file(), record / page * page, noise); }},
        {"noise over half a page, from within a record",
         [&] { overwrite(file(), record - 64, noise.substr(0, page / 2)); }},
        {"noise over the last page", [&] { overwrite(file(), content.size() - page, noise); }},
        {"a record's text changed", [&] { overwrite(file(), record - 1, "\x01"); }},
        {"cut short by one byte", [&] { std::filesystem::resize_file(file(), content.size() - 1); }},
    };
    for (const auto& c : cases) {
        std::filesystem::copy_file(healthy, file(), std::filesystem::copy_options::overwrite_existing);
        c.damage();
        auto damaged = fileContent(file());
        auto names = namesIn(folder);
        auto refusal = refusalOf(file());
        EXPECT_EQ(refusal.find("demo server state " + file().string() + ": the file is damaged ("), 0u)
            << c.what << ": " << refusal;
        EXPECT_EQ(fileContent(file()), damaged) << c.what << ": the file is left as it was";
        EXPECT_EQ(namesIn(folder), names) << c.what << ": nothing made beside it";
    }
    std::filesystem::copy_file(healthy, file(), std::filesystem::copy_options::overwrite_existing);
    restart();
    EXPECT_EQ(call("address/get_list", {{"num", "999"}}, session).size(), listed)
        << "the healthy copy serves";
}

// Only a regular file, or a path where one can be made, is a state file: anything else is refused
// before it is opened (a pipe would hold the start up, a device would be changed), and nothing is made
// for it.
TEST_F(StateFile, RefusesWhatIsNotARegularFile) {
    auto pipe = folder / "pipe.sqlite";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Kept open for reading and writing, so that a start that opened the pipe after all fails
    // rather than waits for a writer.
    int pipeHeld = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipeHeld, 0);
    std::filesystem::create_directory(folder / "folder.sqlite");
    std::filesystem::create_symlink("/dev/null", folder / "null.sqlite");
    struct Case {
        const char* what;
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe", pipe, "it is a named pipe, not a regular file"},
        {"a folder", folder / "folder.sqlite", "it is a folder, not a regular file"},
        {"a device", "/dev/null", "it is a device, not a regular file"},
        {"a symbolic link to a device", folder / "null.sqlite", "it is a device, not a regular file"},
    };
    for (const auto& c : cases) {
        auto names = namesIn(folder);
        auto before = std::filesystem::status(c.path).permissions();
        auto uploads = c.path.parent_path() / (c.path.stem().string() + "-uploads");
        EXPECT_EQ(refusalOf(c.path), "demo server state " + c.path.string() + ": " + c.reason);
        auto after = std::filesystem::status(c.path).permissions();
        EXPECT_EQ(after, before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(uploads)) << c.what;
        EXPECT_EQ(namesIn(folder), names) << c.what << ": nothing made beside it";
        // Put back what a failing start changed outside the test's folder.
        if (after != before) std::filesystem::permissions(c.path, before);
        if (c.path.parent_path() != folder) std::filesystem::remove_all(uploads);
    }
    ::close(pipeHeld);
}

// A start the disk refuses (full, or over the process's file size limit here) makes nothing that
// stays: no empty state file is left behind.
TEST_F(StateFile, AStartTheDiskRefusesLeavesNoFileBehind) {
    auto names = namesIn(folder);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    rlimit noRoom = before;
    noRoom.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &noRoom), 0);
    auto refusal = refusalOf(file());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(refusal.find("demo server state " + file().string() + ": cannot make its tables"), 0u)
        << refusal;
    EXPECT_EQ(namesIn(folder), names);
    restart();
    EXPECT_TRUE(std::filesystem::exists(file())) << "a later start makes the file";
}

// A path in a folder that is not there is refused rather than made: a typo in it must not look like
// lost data.
TEST_F(StateFile, RefusesAFileInAFolderThatIsNotThere) {
    auto names = namesIn(folder);
    for (const auto& missing :
         {folder / "missing" / "state.sqlite", folder / "missing" / "deeper" / "state.sqlite"}) {
        EXPECT_EQ(refusalOf(missing), "demo server state " + missing.string() + ": there is no folder " +
                                          missing.parent_path().string());
    }
    EXPECT_EQ(namesIn(folder), names) << "nothing made";
}

// A file of format 1 (each service's state as one JSON value) is carried over once, with a log line:
// its customer finds everything, and the ids go on from where they were.
TEST_F(StateFile, AFileOfTheFormerFormatIsCarriedOver) {
    ASSERT_TRUE(runSql(file(), kFormat1File));
    ASSERT_TRUE(runSql(file(), kFormat1Records));
    kit::LogCapture log;
    restart();
    EXPECT_TRUE(log.contains("demo server: carrying " + file().string() + " over from format 1 to format 2"));
    Fixture::Session session{kFormat1Token, "10001"};
    std::vector<std::string> names;
    for (const auto& address : call("address/get_list", {}, session)) names.push_back(address["username"]);
    EXPECT_EQ(names, std::vector<std::string>({"赵六", "钱七"}));
    EXPECT_EQ(call("address/get_last", {}, session)["address"], "环城北路2号");
    EXPECT_EQ(server->server().favouriteShopsOf("10001"), std::set<std::string>{"105"});
    auto cart = call("cart/get_info", {}, session);
    EXPECT_EQ(cart["shop_id"], "101");
    ASSERT_EQ(cart["goods_list"].size(), 1u);
    EXPECT_EQ(cart["goods_list"][0]["count"], "3");
    auto coupons = call("coupon/get_list", {}, session);
    ASSERT_EQ(coupons.size(), 1u);
    EXPECT_EQ(coupons[0]["ticket_id"], "5001");
    auto order = call("order/detail", {{"order_no", "202601010900000004"}}, session);
    EXPECT_EQ(order["order_status"], demo::OrderService::Completed);
    EXPECT_EQ(call("order/status_log", {{"order_no", "202601010900000004"}}, session).size(), 1u);
    auto applications = server->server().joinApplicationsOf("10001");
    ASSERT_EQ(applications.size(), 1u);
    EXPECT_EQ(applications[0].fields.at("shopname"), "小店");

    EXPECT_EQ(call("address/add", qbtest::addressForm("孙八", "环城北路3号"), session)["addressid"], 12)
        << "the next id of the old file";
    EXPECT_EQ(server->login("13900000000").userId, "10002");
    EXPECT_EQ(server->post("coupon/bind_ticket", {{"ticket_code", "QB2026B001"}}, session.headers()).code(),
              demo::EnvelopeCode::BadField)
        << "a code bound before stays bound";
    EXPECT_EQ(server
                  ->post("order/add",
                         {{"shop_id", "101"},
                          {"cart_ids", "3"},
                          {"address_id", "7"},
                          {"deliver_type", "0"},
                          {"pay_type", "40"}},
                         session.headers())
                  .data()
                  .value("msg", ""),
              "该商品已下单")
        << "an ordered line stays ordered";

    log.clear();
    restart();
    EXPECT_FALSE(log.contains("carrying")) << "once";
    EXPECT_EQ(call("address/get_list", {}, session).size(), 3u);
    EXPECT_EQ(namesIn(folder), std::set<std::string>({"state.sqlite", "state-uploads", "state-uploads/join"}))
        << "nothing left beside it";
}

// A server of format 1 locked "<file>.lock" beside its file rather than the file: while one holds it,
// the file is not carried over under it. Once it stopped, the file is carried over, and its lock file
// is left as that server left it.
TEST_F(StateFile, AFormerServerStillOnTheFileKeepsItFromBeingCarriedOver) {
    ASSERT_TRUE(runSql(file(), kFormat1File));
    auto content = fileContent(file());
    auto formerServer = std::make_unique<demo::LockedFile>();
    ASSERT_TRUE(formerServer->lock(file().string() + ".lock").ok());
    EXPECT_EQ(refusalOf(file()),
              "demo server state " + file().string() +
                  ": in use by a demo server of format 1 (one server at a time on a state file)");
    EXPECT_EQ(fileContent(file()), content);
    formerServer.reset();
    restart();
    EXPECT_TRUE(call("coupon/get_list", {}, {kFormat1Token, "10001"}).is_array()) << "carried over";
    EXPECT_TRUE(std::filesystem::exists(file().string() + ".lock"));
}

// Format 1 listed a customer's coupons as they came into the book, which is not always by id: a first
// coupon bound could open the book before the starting ones. The list keeps the order the customer
// saw, and no id names another coupon than before.
TEST_F(StateFile, AFormerFilesCouponsKeepTheOrderTheCustomerSaw) {
    ASSERT_TRUE(runSql(file(), kFormat1File));
    ASSERT_TRUE(runSql(file(), R"(INSERT INTO state VALUES ('coupons', '{"coupons": {"10001": [
  {"ticketId": 5002, "terms": {"act_name": "新人券"}, "status": 0, "start": 1767229200000, "end": 4102444800000,
   "discountCents": 1000, "startCents": 3000},
  {"ticketId": 5001, "terms": {"act_name": "合作券", "code": "QB2026B001"}, "status": 0, "start": 1767229200000,
   "end": 4102444800000, "discountCents": 500, "startCents": 0}]}, "boundCodes": ["QB2026B001"],
  "nextTicketId": 5003}'))"));
    restart();
    Fixture::Session session{kFormat1Token, "10001"};
    call("coupon/bind_ticket", {{"ticket_code", "QB2026A001"}}, session);
    std::vector<std::string> names;
    std::set<std::string> ids;
    for (const auto& coupon : call("coupon/get_list", {}, session)) {
        names.push_back(coupon["act_name"]);
        ids.insert(coupon["ticket_id"].get<std::string>());
    }
    EXPECT_EQ(names, std::vector<std::string>({"新人券", "合作券", "15元现金券"}));
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains("5001") || ids.contains("5002")) << "no old id names another coupon";
}

}  // namespace
