/*
 * Opens the city database read-only with SQLite, selects the whole table and logs the city_id
 * column of each row. The path is the override from setDatabasePath when one is set, else the main
 * bundle's city.sql resource. The connection and the statement sit in unique_ptrs whose deleters
 * are sqlite3_close and sqlite3_finalize, so each early return releases them.
 */
#include "client/toolbox/CityDBManger.h"

#include <memory>

#include <sqlite3.h>

#include "kit/base/Bundle.h"
#include "kit/base/Log.h"

namespace qb {

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A function-local static, so the override exists on first use; an empty path means no override.
std::filesystem::path& chosenPath() {
    static std::filesystem::path path;
    return path;
}

// Read-only, so that opening a missing file fails instead of creating an empty database.
Database openReadOnly(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Database db(raw, &sqlite3_close);
    // sqlite3_open_v2 can hand back a handle even when it fails, and holding it in db first lets
    // reset close it.
    if (opened != SQLITE_OK) db.reset();
    return db;
}

int columnNamed(sqlite3_stmt* statement, std::string_view name) {
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        if (name == sqlite3_column_name(statement, i)) return i;
    return -1;
}

}  // namespace

std::filesystem::path CityDBManger::databasePath() {
    if (!chosenPath().empty()) return chosenPath();
    return kit::Bundle::main().pathForResource("city", "sql");
}

void CityDBManger::setDatabasePath(std::filesystem::path path) {
    chosenPath() = std::move(path);
}

void CityDBManger::getCityIdWithCityName(const std::string&) {
    Database db = openReadOnly(databasePath());
    if (!db) return;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT * FROM quimbrel_city", -1, &raw, nullptr) != SQLITE_OK) return;
    Statement select(raw, &sqlite3_finalize);
    // The column is found by name after prepare, so a table without city_id logs nothing.
    int cityId = columnNamed(select.get(), "city_id");
    if (cityId < 0) return;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(select.get(), cityId);
        kit::log("----------------------" + std::string(text ? reinterpret_cast<const char*>(text) : ""));
    }
}

}  // namespace qb
