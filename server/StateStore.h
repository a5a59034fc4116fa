#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "server/LockedFile.h"
#include "server/StateCheck.h"

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

// A statement of the store that failed (a full disk, a file that refuses a write): the call that ran
// it keeps nothing.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record of the file that cannot be read as the server reads it: the call that met it is refused.
class StoreReadError : public StoreError {
public:
    using StoreError::StoreError;
};

class StateStore;

// One statement of the store with its values bound, read row by row. Made by StateStore::query, it
// lives within one StateStore::transact.
class Query {
public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;
    ~Query();

    // Steps to the next row: false past the last one. Throws StoreError when the statement fails.
    [[nodiscard]] bool next();
    // Runs a statement that gives no rows.
    void run();
    // Columns of the current row, from 0.
    long long number(int column) const;
    std::string text(int column) const;
    nlohmann::json json(int column) const;

private:
    friend class StateStore;
    Query(StateStore& store, std::string sql, sqlite3_stmt* statement);

    void bind(int index, long long value);
    void bind(int index, const std::string& value);
    void bind(int index, const char* value) { bind(index, std::string(value)); }
    void bind(int index, const nlohmann::json& value);

    StateStore* store_;
    std::string sql_;
    sqlite3_stmt* statement_;
};

// The demo server's state: every record (a customer, a session, an address, a cart line, an order...)
// in a row of its own, in one SQLite file or in memory. A call reads and writes the rows of the records
// it touches, in one transaction; a refused call keeps nothing. One store at a time on a file, whatever
// name reaches it: it holds the file locked for its life.
class StateStore {
public:
    // The format of the state files it writes. Files of an earlier format (from format 1, each
    // service's state as one JSON value) are carried over when opened, step by step.
    static constexpr long long kFormat = 2;

    StateStore() = default;
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // How a service that keeps records as JSON text reads them: given before open(), which reads every
    // record of the file through it.
    void readRecordsWith(KeptRecords reader) { keptRecords_.push_back(std::move(reader)); }

    // Opens the file, making it when missing (its folder must be there), or with an empty path a store
    // in memory. The file is read whole, as it is served, first: a journal beside it (a change cut off)
    // is played back only when it is whole and the file's, and what it gives back reads whole. Fails
    // with a message naming the file when another store holds it, its folder is missing or cannot be
    // written, it is not a regular file, it cannot be opened or written, it or its journal is damaged,
    // or it is not a state file of this server; the file and what lies beside it are then left as they
    // were (what this open made is removed).
    kit::Result<void> open(const std::filesystem::path& file);

    // Holds the state file at `file` (when there is one) until `lock` goes, as a store does: none opens
    // it meanwhile. Fails, with the reason a store gives, when one holds it already.
    static kit::Result<void> hold(LockedFile& lock, const std::filesystem::path& file,
                                  LockedFile::IfMissing ifMissing = LockedFile::IfMissing::Skip);

    // How a transaction ended: as its work said (kept or undone), or refused (logged) because what it
    // changed could not be kept (a statement or the commit failed, or the file at the path is no longer
    // the one opened), or because a record it read could not be read.
    enum class Transaction { Ended, NotKept, NotRead };
    // Runs `work` as one transaction, one at a time: kept when it returns true, undone when it returns
    // false or throws.
    [[nodiscard]] Transaction transact(const std::function<bool()>& work);

    // A statement with its values bound to ?1, ?2...; within transact() only.
    template <typename... Values>
    Query query(const char* sql, const Values&... values) {
        Query query = prepared(sql);
        int index = 0;
        (query.bind(++index, values), ...);
        return query;
    }
    // The next id of a kind of record ("orders"...), `first` for the first one; never given twice.
    long long nextId(const char* kind, long long first = 1);
    // Forgets every record.
    void clear();

private:
    friend class Query;
    using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
    // A file's device and inode: which file a path names.
    using FileIdentity = std::pair<std::uintmax_t, std::uintmax_t>;

    // A step from format `from` to the next, run within the transaction that carries the file over.
    struct FormatStep {
        long long from;
        kit::Result<void> (StateStore::*run)();
    };
    static constexpr long long kFirstFormat = 1;
    static constexpr long long kFormat2 = 2;  // a row for each record; a new file starts here
    static const FormatStep kSteps[];

    static constexpr long long kNewFile = 0;  // what readWhole() gives for a file with no table

    kit::Error failure(const std::string& why) const;
    // The failure with SQLite's reason after `what`.
    kit::Error failureWithError(const std::string& what) const;
    // Where the state is kept, as the log names it.
    std::string place() const;
    kit::Result<void> openInMemory();
    kit::Result<void> openFile();
    std::filesystem::path sideFile(const char* suffix) const;
    void removeWhatOpenMade(const std::vector<std::filesystem::path>& sideFilesBefore);
    kit::Result<void> checkJournal();
    kit::Result<void> takeContent();
    kit::Result<long long> readWhole(sqlite3* db) const;
    kit::Result<void> checkLength();
    kit::Result<void> makeTables();
    kit::Result<void> createTables();
    kit::Result<void> carryOver(long long format);
    kit::Result<void> takeSteps(long long format);
    kit::Result<void> commitSteps();
    kit::Result<void> carryFormat1();
    void keepCouponOrder();
    // The path no longer names the file opened: it was moved, deleted or replaced.
    [[nodiscard]] bool isElsewhere() const;
    [[nodiscard]] bool isWritable() const;
    [[nodiscard]] bool execute(const char* sql) const;
    [[nodiscard]] static std::optional<long long> number(sqlite3* db, const char* sql);
    Query prepared(const char* sql);
    void giveBack(std::string sql, sqlite3_stmt* statement);
    kit::Result<void> commit();
    void finalizeAll();

    std::filesystem::path file_;        // empty: in memory
    std::filesystem::path sqliteName_;  // the file SQLite opens, links followed: its side files lie beside it
    std::vector<KeptRecords> keptRecords_;
    LockedFile lock_;
    Database db_{nullptr, nullptr};
    std::optional<FileIdentity> opened_;  // the file the store opened
    bool readOnly_ = false;               // writes stopped: the path names another file
    std::mutex mutex_;                    // one transaction at a time
    // Prepared statements not in use, by their SQL.
    std::multimap<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace demo
