/*
 * Checks a SQLite state database through db_ in two ways. pages runs SQLite's integrity check and
 * reports its first finding. records first checks, table by table, that each INTEGER and TEXT
 * column holds what its declared type says. It then has each KeptRecords reader's table parsed as
 * JSON records, compares them with the row's copied columns, and passes each to the reader.
 * Failures come back as kit::Error, either naming the row or carrying SQLite's own message when a
 * statement fails.
 */
#include "server/StateCheck.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "kit/base/Utf16.h"

namespace demo {

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// A name the file gives (a table's, a column's) quoted into SQL: the file is outside input.
std::string sqlName(const std::string& name) {
    // Inner double quotes are doubled, so a"b becomes "a""b" and any name stays a single quoted
    // identifier.
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string textOf(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL value gives "", and the byte count keeps text that contains zero bytes whole.
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// Whether the column's value is the record's copy of it.
bool agrees(sqlite3_stmt* statement, int column, const nlohmann::json& value) {
    // Only INTEGER and TEXT values can agree; a REAL, BLOB or NULL column never matches the
    // record.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return value.is_number_integer() &&
                   value.get<long long>() == sqlite3_column_int64(statement, column);
        case SQLITE_TEXT:
            return value.is_string() && value.get_ref<const std::string&>() == textOf(statement, column);
        default:
            return false;
    }
}

// A column's value as the row's name shows it.
std::string shown(sqlite3_stmt* statement, int column) {
    auto text = textOf(statement, column);
    // Keeps error messages valid UTF-8 when a key value is not.
    return kit::Utf16::isValidUtf8(text) ? text : "(not UTF-8)";
}

}  // namespace

std::string StateCheck::error() const {
    return sqlite3_errmsg(db_);
}

kit::Result<void> StateCheck::pages() const {
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    // integrity_check(1) stops at the first problem found, so at most one finding is reported.
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        verdict = textOf(check, 0);
    sqlite3_finalize(check);
    if (verdict == "ok") return {};
    if (verdict.empty()) return kit::Error(error());
    // The verdict opens with a line naming the database ("*** in database main ***"): only the finding
    // is told, on one line.
    constexpr std::string_view kDatabaseLine = "*** in database main ***\n";
    if (verdict.starts_with(kDatabaseLine)) verdict.erase(0, kDatabaseLine.size());
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    return kit::Error(verdict);
}

kit::Result<void> StateCheck::records(const std::vector<KeptRecords>& readers) const {
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &list, nullptr) !=
        SQLITE_OK)
        return kit::Error(error());
    Statement tables(list, &sqlite3_finalize);
    // All table names are gathered before any table is checked, and column types are checked
    // before any record is parsed.
    std::vector<std::string> names;
    while (sqlite3_step(list) == SQLITE_ROW) names.push_back(textOf(list, 0));
    for (const auto& table : names) KIT_TRY(valuesOf(table));
    for (const auto& reader : readers) KIT_TRY(recordsOf(reader));
    return {};
}

// The columns are read as the server reads them: an INTEGER column as a number, a TEXT column as text
// that goes out in JSON answers. A row is named by its key.
kit::Result<void> StateCheck::valuesOf(const std::string& table) const {
    struct Column {
        std::string name, type;
        bool key;
    };
    std::vector<Column> columns;
    std::string select;
    {
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info(?1)", -1, &info, nullptr) !=
            SQLITE_OK)
            return kit::Error(error());
        Statement owned(info, &sqlite3_finalize);
        sqlite3_bind_text(info, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(info) == SQLITE_ROW) {
            // A key column has pk above 0; with a compound key, the row is named by each of its
            // parts.
            columns.push_back({textOf(info, 0), textOf(info, 1), sqlite3_column_int(info, 2) > 0});
            select += (select.empty() ? "" : ", ") + sqlName(columns.back().name);
        }
    }
    sqlite3_stmt* rows = nullptr;
    auto sql = "SELECT " + select + " FROM " + sqlName(table);
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) return kit::Error(error());
    Statement owned(rows, &sqlite3_finalize);
    // The row name is built only when a row fails, from that row's key values.
    auto rowName = [&] {
        std::string name = "the row of " + table;
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[std::size_t(i)].key)
                name += " with " + columns[std::size_t(i)].name + " " + shown(rows, i);
        return name;
    };
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int i = 0; i < int(columns.size()); ++i) {
            const auto& column = columns[std::size_t(i)];
            int type = sqlite3_column_type(rows, i);
            // Declared types other than INTEGER and TEXT are not checked, while a NULL in an
            // INTEGER or TEXT column fails.
            if (column.type == "INTEGER" && type != SQLITE_INTEGER)
                return kit::Error(rowName() + ": its " + column.name + " is not a whole number");
            if (column.type == "TEXT" && (type != SQLITE_TEXT || !kit::Utf16::isValidUtf8(textOf(rows, i))))
                return kit::Error(rowName() + ": its " + column.name + " is not UTF-8 text");
        }
    }
    // Any result other than SQLITE_DONE means stepping stopped on an error rather than at the end
    // of the table.
    if (step != SQLITE_DONE) return kit::Error(error());
    return {};
}

// Parsed as the store's queries parse a record, then compared with the row's copies of its ids, then
// read by the service's reader.
kit::Result<void> StateCheck::recordsOf(const KeptRecords& reader) const {
    std::string sql = "SELECT ";
    for (const auto& [column, key] : reader.copies) sql += std::string(column) + ", ";
    sql += std::string(reader.column) + " FROM " + reader.table;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK) return kit::Error(error());
    Statement owned(rows, &sqlite3_finalize);
    // The record column follows the copied columns, so with two copies the record is column 2.
    int recordColumn = int(reader.copies.size());
    auto rowName = [&] {
        if (reader.copies.empty()) return std::string("a row of ") + reader.table;
        return std::string("the row of ") + reader.table + " with " + reader.copies[0].first + " " +
               shown(rows, 0);
    };
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows)) == SQLITE_ROW) {
        auto record = nlohmann::json::parse(textOf(rows, recordColumn), nullptr, false);
        if (record.is_discarded()) return kit::Error(rowName() + ": its " + reader.column + " is not JSON");
        try {
            for (int i = 0; i < recordColumn; ++i) {
                const auto& [column, key] = reader.copies[std::size_t(i)];
                // The key is a JSON pointer such as "/id"; a malformed one throws and is caught
                // below as a record that cannot be read.
                nlohmann::json::json_pointer pointer(key);
                if (!record.is_object() || !record.contains(pointer) || !agrees(rows, i, record.at(pointer)))
                    return kit::Error(rowName() + ": its " + reader.column + "'s " + key +
                                      " is not the row's " + column);
            }
            // The reader runs only after every copy agrees, and anything it throws is reported the
            // same way.
            reader.read(record);
        } catch (const std::exception& unreadable) {
            return kit::Error(rowName() + ": its " + reader.column + " cannot be read: " + unreadable.what());
        }
    }
    if (step != SQLITE_DONE) return kit::Error(error());
    return {};
}

}  // namespace demo
