#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "kit/base/Result.h"

struct sqlite3;

namespace demo {

// How a service reads the records it keeps as JSON text in a column of its table. A file is read
// whole through these when it is opened, so that a record the service could not serve refuses the
// file rather than a customer's call.
struct KeptRecords {
    const char* table;
    const char* column;
    // The columns that copy a value of the record (an id its row is found by), each with the record's
    // key for it as a JSON pointer: the two must agree.
    std::vector<std::pair<const char*, const char*>> copies;
    // Reads the record as the service does; throws (a std::exception) on one it could not serve.
    std::function<void(const nlohmann::json&)> read;
};

// Reads a state file whole, the way the server serves it: every page and every index against its
// table, then every value by its column's type, then every record through its service's reader. Each
// failure is the reason, naming the table and the row.
class StateCheck {
public:
    explicit StateCheck(sqlite3* db) : db_(db) {}

    // SQLite's integrity check: every page, every index entry against its row, the free pages.
    kit::Result<void> pages() const;
    // Every value of every table is of its column's type (a text is UTF-8), and every record of the
    // readers reads through its reader.
    kit::Result<void> records(const std::vector<KeptRecords>& readers) const;

private:
    kit::Result<void> valuesOf(const std::string& table) const;
    kit::Result<void> recordsOf(const KeptRecords& reader) const;
    std::string error() const;

    sqlite3* db_;
};

}  // namespace demo
