#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "kit/base/Log.h"
#include "server/Envelope.h"
#include "tests/server/CrashingVfs.h"
#include "tests/server/StateFileFixture.h"
#include "tests/server/StateFileNames.h"

// What the server reads of a state file before it serves it: the whole file as it is served, and the
// journal of a change cut off before it is played back.
namespace {

using qbtest::fileContent;
using qbtest::namesIn;
using qbtest::refusalOf;
using qbtest::rowsOf;
using qbtest::runSql;

// A change to the addresses of the demo data, and one that adds pages to the file.
constexpr const char* kChangeInPlace =
    "UPDATE addresses SET record = json_set(record, '$.address', 'changed')";
constexpr const char* kChangeThatGrows =
    "INSERT INTO addresses (user_id, record) SELECT user_id, json_set(record, '$.address', "
    "hex(randomblob(3000))) "
    "FROM addresses";

std::filesystem::path journalOf(const std::filesystem::path& file) {
    return file.string() + "-journal";
}

// Leaves `file` as a server killed in the middle of a change leaves it: the change's journal beside it,
// whole and synced, and the first `writes` pages of the change written into the file.
void killDuringChange(const std::filesystem::path& file, const char* sql, int writes) {
    qbtest::CrashingVfs vfs(writes);
    sqlite3* opened = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE, vfs.name()), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    auto change = std::string("PRAGMA synchronous = EXTRA; BEGIN; ") + sql + "; COMMIT";
    EXPECT_NE(sqlite3_exec(opened, change.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    db.reset();
    ASSERT_TRUE(vfs.crashed()) << sql;
    ASSERT_TRUE(std::filesystem::exists(journalOf(file))) << "the change's journal is left";
}

// Puts `text` as the record of a row, byte for byte, as damage on the disk would.
void putRecord(const std::filesystem::path& file, const std::string& sql, const std::string& text) {
    sqlite3* opened = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &opened), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(opened, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    sqlite3_bind_text(statement, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sql;
    sqlite3_finalize(statement);
}

class StateFileCheck : public qbtest::StateFile {
protected:
    // A customer with some of each record: addresses, a favourite, a coupon bound, a cart line and
    // an order; the file is then copied to `healthy`.
    void fill() {
        restart();
        session = server->login();
        call("address/add", qbtest::addressForm("赵六", "环城北路1号"), session);
        call("shop/favorite_add", {{"shop_id", "105"}}, session);
        call("coupon/bind_ticket", {{"ticket_code", "QB2026B001"}}, session);
        auto line = call("cart/add", {{"shop_id", "101"}, {"goods_id", "1011"}}, session)["cart_id"].dump();
        call("cart/add", {{"shop_id", "101"}, {"goods_id", "1020"}}, session);
        auto address = call("address/get_default", {}, session)["addressid"].dump();
        call("order/add",
             {{"shop_id", "101"},
              {"cart_ids", line},
              {"address_id", address},
              {"deliver_type", "0"},
              {"pay_type", "40"}},
             session);
        orderNo = call("order/get_list", {}, session)[0]["order_no"];
        seen = everythingOf(session, orderNo);
        server.reset();
        std::filesystem::copy_file(file(), healthy());
    }
    std::filesystem::path healthy() const { return folder / "healthy.sqlite"; }
    // Puts the healthy file back at the path, with nothing beside it.
    void putBackHealthy() {
        std::filesystem::remove(journalOf(file()));
        std::filesystem::copy_file(healthy(), file(), std::filesystem::copy_options::overwrite_existing);
    }
    Fixture::Session session;
    std::string orderNo;
    std::string seen;  // everything the customer saw of the healthy file
};

// A file, or its journal, that the server could not serve as it is, is refused at the start with the
// reason, naming what it found (the table and the row, the journal); the file and its journal are
// left byte for byte as they were, and nothing is made beside them.
TEST_F(StateFileCheck, RefusesWhatItCouldNotServeAndLeavesFileAndJournalAsTheyWere) {
    fill();
    auto healthyContent = fileContent(healthy());
    auto pageSize = std::stoul(rowsOf(healthy(), "PRAGMA page_size").at(0));
    auto onlyAddress = rowsOf(healthy(), "SELECT id FROM addresses ORDER BY id DESC LIMIT 1").at(0);
    // One byte of an index changed: in its first page, a digit of a key the server finds rows by.
    auto changeInIndex = [&](const char* index, std::string key) {
        return [&, index, key] {
            putBackHealthy();
            auto sql = std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + index + "'";
            auto root = std::stoul(rowsOf(file(), sql.c_str()).at(0));
            auto at = healthyContent.find(key, (root - 1) * pageSize);
            ASSERT_LT(at, root * pageSize) << index;
            qbtest::overwrite(file(), at + 4, "7");
        };
    };
    auto withSql = [&](std::string sql) {
        return [&, sql] {
            putBackHealthy();
            ASSERT_TRUE(runSql(file(), sql.c_str())) << sql;
        };
    };
    auto withRecord = [&](std::string sql, std::string text) {
        return [&, sql, text] {
            putBackHealthy();
            putRecord(file(), sql, text);
        };
    };
    // The state as a server killed during a change left it; `then` does what an operator did after.
    auto killed = [&](std::function<void()> then) {
        return [&, then] {
            putBackHealthy();
            killDuringChange(file(), kChangeInPlace, 1);
            then();
        };
    };
    auto backUp = folder / "backup.sqlite";
    auto another = folder / "another.sqlite";
    {
        server = std::make_unique<Fixture>(another);
        server->login("13900000000");
        server.reset();
        std::filesystem::copy_file(healthy(), backUp);
        restart();  // the healthy file goes on: a later change, then the copy is put back
        call("shop/favorite_add", {{"shop_id", "106"}}, session);
        server.reset();
    }
    auto later = fileContent(file());

    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"an index entry of the customer's addresses changed",
         changeInIndex("addresses_of_user", session.userId), "the file is damaged ("},
        {"an index entry of the order numbers changed", changeInIndex("orders_by_number", orderNo),
         "the file is damaged ("},
        {"a schema whose count of entries is zeroed",
         [&] {
             putBackHealthy();
             qbtest::overwrite(file(), 103, std::string(2, '\0'));
         },
         "the file is damaged ("},
        {"an address with ill-formed UTF-8",
         withRecord("UPDATE addresses SET record = ?1 WHERE id = " + onlyAddress,
                    "{\"addressid\": " + onlyAddress + ", \"address\": \"\xe7\x8e\"}"),
         "the row of addresses with id " + onlyAddress + ": its record is not UTF-8 text"},
        {"an address that is a list",
         withSql("UPDATE addresses SET record = '[1,2,3]' WHERE id = " + onlyAddress),
         "the row of addresses with id " + onlyAddress + ": its record's /addressid is not the row's id"},
        {"an address whose id is another row's",
         withSql("UPDATE addresses SET record = json_set(record, '$.addressid', 1) WHERE id = " +
                 onlyAddress),
         "its record's /addressid is not the row's id"},
        {"an address whose consignee is a number",
         withSql("UPDATE addresses SET record = json_set(record, '$.username', 7) WHERE id = " + onlyAddress),
         "its record cannot be read: its \"username\" is not a text"},
        {"an order without its record", withSql("UPDATE orders SET value = json_remove(value, '$.record')"),
         "its value's /record/order_no is not the row's order_no"},
        {"an order whose lines are not a list",
         withSql("UPDATE orders SET value = json_set(value, '$.record.goods_list', 'none')"),
         "its value cannot be read: its \"goods_list\" is not a list"},
        {"a coupon that is a text", withSql("UPDATE coupons SET coupon = '\"x\"'"),
         "its coupon's /ticketId is not the row's ticket_id"},
        {"a coupon whose state is under another key",
         withSql("UPDATE coupons SET coupon = replace(coupon, '\"status\"', '\"stat5s\"')"),
         "its coupon cannot be read: [json.exception.out_of_range.403] key 'status' not found"},
        {"a coupon dated beyond any clock",
         withSql("UPDATE coupons SET coupon = json_set(coupon, '$.end', 9000000000000000000)"),
         "its coupon cannot be read: a time beyond the clock's range"},
        {"a cart line whose count is a text", withSql("UPDATE cart_lines SET count = 'three'"),
         "its count is not a whole number"},
        {"a journal cut short", killed([&] {
             std::filesystem::resize_file(journalOf(file()),
                                          std::filesystem::file_size(journalOf(file())) - 100);
         }),
         "its journal " + journalOf(file()).string() + " cannot be played back (it is cut short"},
        {"a journal whose count of pages is zeroed",
         killed([&] { qbtest::overwrite(journalOf(file()), 8, std::string(4, '\0')); }),
         "(its count of pages is damaged"},
        {"the journal of another file beside a sound one", killed([&] {
             std::filesystem::copy_file(another, file(), std::filesystem::copy_options::overwrite_existing);
         }),
         "(it was written for another file"},
        {"a copy put back with a killed server's journal at the path",
         [&] {
             putBackHealthy();
             std::ofstream(file(), std::ios::binary) << later;
             killDuringChange(file(), kChangeInPlace, 1);
             std::filesystem::copy_file(backUp, file(), std::filesystem::copy_options::overwrite_existing);
         },
         "(it was written for another file: it was saved at change"},
        {"a journal whose file was moved away", killed([&] { std::filesystem::remove(file()); }),
         "and the file here is new or empty"},
        {"a folder it cannot write",
         [&] {
             putBackHealthy();
             std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
         },
         "cannot write in its folder " + folder.string() + ": the journal of each change is made there"},
    };
    for (const auto& c : cases) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove(file());
        c.make();
        auto content = std::filesystem::exists(file()) ? std::optional(fileContent(file())) : std::nullopt;
        auto journal = fileContent(journalOf(file()));
        auto names = namesIn(folder);
        auto refusal = refusalOf(file());
        EXPECT_EQ(refusal.find("demo server state " + file().string() + ": "), 0u)
            << c.what << ": " << refusal;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.what << ": " << refusal;
        EXPECT_EQ(refusal.find('\n'), std::string::npos) << c.what << ": one line";
        auto left = std::filesystem::exists(file()) ? std::optional(fileContent(file())) : std::nullopt;
        EXPECT_EQ(left, content) << c.what << ": the file is left as it was";
        EXPECT_EQ(fileContent(journalOf(file())), journal) << c.what << ": the journal is left as it was";
        EXPECT_EQ(namesIn(folder), names) << c.what << ": nothing made beside them";
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

// After a kill in the middle of a change, the file's own whole journal is played back: the change is
// undone, whatever part of it had reached the file, and the file serves as before it.
TEST_F(StateFileCheck, PlaysBackTheWholeJournalOfItsOwnFile) {
    fill();
    struct Case {
        const char* what;
        const char* change;
        int writes;
    };
    const Case cases[] = {
        {"killed before the change reached the file", kChangeInPlace, 0},
        {"killed once its first page was written", kChangeInPlace, 1},
        {"killed halfway through a change that adds pages", kChangeThatGrows, 6},
    };
    for (const auto& c : cases) {
        putBackHealthy();
        killDuringChange(file(), c.change, c.writes);
        restart();
        EXPECT_EQ(everythingOf(session, orderNo), seen) << c.what;
        server.reset();
        EXPECT_FALSE(std::filesystem::exists(journalOf(file()))) << c.what;
        EXPECT_EQ(fileContent(file()), fileContent(healthy()))
            << c.what << ": the file as it was before the change";
    }
}

// A change the file takes only in part is refused, not acknowledged: a commit the disk refuses, and one
// whose folder was moved while the change was under way. The file keeps what it had.
TEST_F(StateFileCheck, AChangeTheFileDidNotKeepIsAnsweredRefused) {
    fill();
    auto moved = folder.string() + "-moved";
    rlimit limits{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limits), 0);
    auto* handler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    struct Case {
        const char* what;
        std::function<void()> before, after;
        std::string logged;
    };
    const Case cases[] = {
        {"the file may not grow (as on a full disk) when the change is kept",
         [&] {
             auto full = limits;
             full.rlim_cur = std::filesystem::file_size(file());
             ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
         },
         [&] { ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limits), 0); }, "disk I/O error"},
        {"its folder moved during the change",
         [&] {
             server->server().setFieldListener([&](const std::string&, const std::string& field) {
                 if (field == "address") std::filesystem::rename(folder, moved);
             });
         },
         [&] {
             server->server().setFieldListener({});
             std::filesystem::rename(moved, folder);
         },
         "the file was moved, deleted or replaced while the server ran"},
    };
    for (const auto& c : cases) {
        putBackHealthy();
        restart();
        kit::LogCapture log;
        c.before();
        auto answer = server->post("address/add", qbtest::addressForm("孙八", std::string(20000, 'x')),
                                   session.headers());
        c.after();
        EXPECT_EQ(answer.code(), demo::EnvelopeCode::ServerFault) << c.what << ": " << answer.body;
        EXPECT_TRUE(
            log.contains("demo server: cannot save its state in " + file().string() + ": " + c.logged))
            << c.what;
        restart();
        EXPECT_EQ(everythingOf(session, orderNo), seen) << c.what << ": nothing of the change kept";
    }
    std::signal(SIGXFSZ, handler);
}

// A copy cut short at its end is refused even where only free pages were lost and every page left
// reads: it is not the file that was kept.
TEST_F(StateFileCheck, RefusesAFileCutShortWhereOnlyFreePagesWereLost) {
    restart();
    auto session = server->login();
    for (int i = 0; i < 40; ++i)
        call("address/add", qbtest::addressForm("赵六", std::string(2000, 'a' + i % 26)), session);
    for (const auto& address : call("address/get_list", {{"num", "999"}}, session))
        call("address/del", {{"address_id", address["addressid"].dump()}}, session);
    server.reset();
    ASSERT_NE(rowsOf(file(), "PRAGMA freelist_count"), std::vector<std::string>{"0"});
    auto size = std::filesystem::file_size(file());
    std::filesystem::resize_file(file(), size - 1);
    ASSERT_EQ(rowsOf(file(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"})
        << "every page left reads";
    auto cut = fileContent(file());
    EXPECT_EQ(refusalOf(file()), "demo server state " + file().string() +
                                     ": the file is damaged (it is cut short: " + std::to_string(size - 1) +
                                     " of " + std::to_string(size) +
                                     " bytes): put back a copy, or move it away to start anew");
    EXPECT_EQ(fileContent(file()), cut);
}

// A file of an earlier build refused with a write-ahead log that is not its own keeps the log as it
// was, and gets no index of it beside it.
TEST_F(StateFileCheck, ARefusedFileKeepsItsWriteAheadLogAndGetsNothingBesideIt) {
    restart();
    server->login();
    server.reset();
    ASSERT_TRUE(runSql(file(), "PRAGMA journal_mode = WAL"));
    auto other = folder / "other.sqlite";
    {
        sqlite3* opened = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &opened), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
        sqlite3_db_config(opened, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(opened,
                               "PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT);"
                               "INSERT INTO notes VALUES ('not the server''s')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    std::filesystem::rename(other.string() + "-wal", file().string() + "-wal");
    std::filesystem::remove(other.string() + "-shm");
    std::filesystem::remove(other);
    auto content = fileContent(file());
    auto log = fileContent(file().string() + "-wal");
    auto names = namesIn(folder);
    EXPECT_NE(refusalOf(file()), "");
    EXPECT_EQ(fileContent(file()), content);
    EXPECT_EQ(fileContent(file().string() + "-wal"), log);
    EXPECT_EQ(namesIn(folder), names) << "no -shm left beside it";
}

}  // namespace
