#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace demo {

// The demo server's state between runs, in one SQLite file: each part (the sessions, the orders...)
// as one JSON value under its name. The parts are restored when the store opens and written again
// after each call that changed them.
class StateStore {
public:
    struct Part {
        std::string name;
        std::function<nlohmann::json()> state;               // what the part holds now
        std::function<void(const nlohmann::json&)> restore;  // takes a saved state back
    };

    // Opens the file, making it when missing, and restores each part saved there. Throws
    // std::runtime_error naming the file when it cannot be opened, is not a state file of this
    // server or holds a part that cannot be read back; the file is then left as it was.
    StateStore(std::filesystem::path file, std::vector<Part> parts);
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // Writes the parts whose state changed since they were restored or last written, together.
    // A failure is logged; the parts are written at the next save.
    void save();

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    [[noreturn]] void fail(const std::string& why) const;
    void open();
    void restoreParts();
    Statement prepare(const char* sql) const;
    [[nodiscard]] bool execute(const char* sql) const;
    // The first column of the statement's first row, or nothing (with the reason in the database).
    [[nodiscard]] std::optional<long long> number(const char* sql) const;
    [[nodiscard]] bool write(const std::map<std::string, std::string>& texts, std::string& error);

    std::filesystem::path file_;
    std::vector<Part> parts_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
    std::mutex mutex_;
    std::map<std::string, std::string> written_;  // part name -> its state as the file holds it
};

}  // namespace demo
