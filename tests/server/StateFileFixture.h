#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "tests/support/DemoServerFixture.h"

// The demo server on a state file of the test's own, and what the state file tests read and do to
// such a file beside any server.
namespace qbtest {

inline std::string fileContent(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Runs SQL on a database file beside any server; false when SQLite refuses it.
inline bool runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* opened = nullptr;
    sqlite3_open(file.c_str(), &opened);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of each row a query gives, read with SQLite beside any server; nothing when the
// file cannot be read.
inline std::vector<std::string> rowsOf(const std::filesystem::path& file, const char* sql) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(opened, &sqlite3_close);
    std::vector<std::string> rows;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &prepared, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(prepared) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0)));
    sqlite3_finalize(prepared);
    return rows;
}

// Why a server on `file` is refused: "demo server state <file>: " and the reason. Empty, and the
// test fails, when it starts.
inline std::string refusalOf(const std::filesystem::path& file) {
    try {
        qbtest::DemoServerFixture started(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    ADD_FAILURE() << file << ": the server started";
    return {};
}

// The form of "address/add" for an address in the demo data's city, by its name and street.
inline demo::FieldMap addressForm(std::string name, std::string address) {
    return {{"name", std::move(name)},
            {"mobile", "13600001234"},
            {"city_id", "219"},
            {"district", "西湖文化广场"},
            {"address", std::move(address)}};
}

// Writes `bytes` over the file from `at`.
inline void overwrite(const std::filesystem::path& file, std::uintmax_t at, const std::string& bytes) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(std::streamoff(at));
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The demo server on a state file in a folder of the test's own, started again as the test needs.
class StateFile : public ::testing::Test {
protected:
    using Fixture = DemoServerFixture;
    using json = nlohmann::json;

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

}  // namespace qbtest
