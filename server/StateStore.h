#pragma once

#include "server/LockedFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

// The demo server's state between runs, in one SQLite file: each part (the sessions, the orders...)
// as one JSON value under its name. The parts are restored when the store opens and written again
// after each call that changed them. One store at a time on a file: it holds "<file>.lock" for its
// life.
class StateStore {
public:
    struct Part {
        std::string name;
        std::function<nlohmann::json()> state;               // what the part holds now
        std::function<void(const nlohmann::json&)> restore;  // takes a saved state back
    };

    // Opens the file, making it when missing, and restores each part saved there. Throws
    // std::runtime_error naming the file when another store holds it, it cannot be opened or written,
    // is not a state file of this server or holds a part that cannot be read back; the file is then
    // left as it was.
    StateStore(std::filesystem::path file, std::vector<Part> parts);
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // Writes the parts whose state changed since they were restored or last written, together.
    // False when they could not be written, or the file at the path is no longer the one the store
    // opened (deleted or replaced): the failure is logged and the changed parts are given back what
    // the file holds, so that nothing is kept that the file does not keep.
    [[nodiscard]] bool save();

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    [[noreturn]] void fail(const std::string& why) const;
    void open();
    [[nodiscard]] bool isWritable() const;
    void restoreParts();
    Statement prepare(const char* sql) const;
    [[nodiscard]] bool execute(const char* sql) const;
    // The first column of the statement's first row, or nothing (with the reason in the database).
    [[nodiscard]] std::optional<long long> number(const char* sql) const;
    [[nodiscard]] bool write(const std::map<std::string, std::string>& texts, std::string& error);
    void rollBack(const std::map<std::string, std::string>& changed);

    // A file's device and inode: which file a path names.
    using FileIdentity = std::pair<std::uintmax_t, std::uintmax_t>;

    std::filesystem::path file_;
    std::vector<Part> parts_;
    LockedFile lock_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
    std::optional<FileIdentity> opened_;  // the file the store opened
    std::mutex mutex_;
    std::map<std::string, std::string> written_;  // part name -> its state as the file holds it
};

}  // namespace demo
