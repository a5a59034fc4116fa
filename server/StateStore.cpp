#include "server/StateStore.h"

#include "kit/base/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace demo {

namespace {

// The user version of a state file as this server writes it.
constexpr long long kFormat = 1;
// A reader beside the server (sqlite3 on the file) may hold it a moment; a write waits this long.
constexpr int kBusyMilliseconds = 2000;

// Client text may hold bytes that are not UTF-8; they are kept as replacement characters rather
// than failing the save.
std::string textOf(const nlohmann::json& state) {
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::pair<std::uintmax_t, std::uintmax_t>> identityOf(const std::filesystem::path& file) {
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0) return std::nullopt;
    return std::pair<std::uintmax_t, std::uintmax_t>(named.st_dev, named.st_ino);
}

}  // namespace

StateStore::StateStore(std::filesystem::path file, std::vector<Part> parts)
    : file_(std::move(file)), parts_(std::move(parts)), db_(nullptr, &sqlite3_close) {
    open();
    restoreParts();
    // Most calls that change something write: the write-ahead log spares each a full sync. Set only
    // now, as it rewrites the file's header, which a file refused above must keep.
    if (!execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) fail(sqlite3_errmsg(db_.get()));
}

StateStore::~StateStore() = default;

void StateStore::fail(const std::string& why) const {
    throw std::runtime_error("demo server state " + file_.string() + ": " + why);
}

StateStore::Statement StateStore::prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) statement = nullptr;
    return {statement, &sqlite3_finalize};
}

bool StateStore::execute(const char* sql) const {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<long long> StateStore::number(const char* sql) const {
    auto statement = prepare(sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// One server at a time on a file, which it must be able to write. A new (or empty) file gets the
// table; anything else must be a state file of this format. The file holds customers' data: only its
// owner reads it.
void StateStore::open() {
    auto lockFile = file_.string() + ".lock";
    if (auto error = lock_.lock(lockFile)) {
        if (error == std::errc::resource_unavailable_try_again)
            fail("in use by another demo server (one server at a time on a state file)");
        fail("cannot lock it with " + lockFile + ": " + error.message());
    }
    sqlite3* db = nullptr;
    int opened = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(db);
    if (opened != SQLITE_OK) fail(db ? sqlite3_errmsg(db) : "cannot open the file");
    if (!isWritable()) fail("cannot write the file: it is read-only");
    opened_ = identityOf(file_);
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // The first read of the file finds out whether it is a database at all.
    auto tables = number("SELECT count(*) FROM sqlite_master");
    auto format = number("PRAGMA user_version");
    if (!tables || !format) fail(sqlite3_errmsg(db));
    if (*tables == 0) {
        std::error_code ignored;  // a file the owner cannot narrow is still usable
        std::filesystem::permissions(
            file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
        // A new file is made without syncs to the disk (eight of them, a good part of a new home's
        // start): a file lost half made holds nothing yet. The syncs start with the first change.
        if (!execute("PRAGMA synchronous = OFF")) fail(sqlite3_errmsg(db));
        auto create =
            "BEGIN; CREATE TABLE state (name TEXT PRIMARY KEY, value TEXT NOT NULL); PRAGMA user_version = " +
            std::to_string(kFormat) + "; COMMIT";
        if (!execute(create.c_str())) fail(sqlite3_errmsg(db));
    } else if (*format != kFormat) {
        fail("not a demo server state file of format " + std::to_string(kFormat));
    }
}

// SQLite opens a file that this process may not write read-only; a file whose owner took away its
// own write permission is refused too, even where the process could write it anyway (as root).
bool StateStore::isWritable() const {
    std::error_code error;
    auto permissions = std::filesystem::status(file_, error).permissions();
    return !error && sqlite3_db_readonly(db_.get(), "main") == 0 &&
           (permissions & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

void StateStore::restoreParts() {
    auto select = prepare("SELECT value FROM state WHERE name = ?1");
    if (!select) fail(sqlite3_errmsg(db_.get()));
    for (const auto& part : parts_) {
        sqlite3_reset(select.get());
        sqlite3_bind_text(select.get(), 1, part.name.c_str(), -1, SQLITE_TRANSIENT);
        int step = sqlite3_step(select.get());
        if (step == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
            try {
                part.restore(nlohmann::json::parse(text ? text : ""));
            } catch (const std::exception& error) {
                fail("the saved " + part.name + " cannot be read back: " + error.what());
            }
        } else if (step != SQLITE_DONE) {
            fail(sqlite3_errmsg(db_.get()));
        }
        written_[part.name] = textOf(part.state());
    }
}

// Taken under the store's lock, the states written last are never older than those written before.
bool StateStore::save() {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> changed;
    for (const auto& part : parts_) {
        auto text = textOf(part.state());
        if (text != written_[part.name]) changed.emplace(part.name, std::move(text));
    }
    if (changed.empty()) return true;
    // Written into a file that is no longer at the path, the change would be lost at the stop.
    std::string error;
    if (auto named = identityOf(file_); named && named == opened_ && write(changed, error)) {
        for (auto& [name, text] : changed) written_[name] = std::move(text);
        return true;
    }
    if (error.empty())
        error = "the file was deleted or replaced while the server ran; restart it to save again";
    kit::log("demo server: cannot save its state in " + file_.string() + ": " + error +
             " (the change is refused)");
    rollBack(changed);
    return false;
}

// The changed parts take back what the file holds.
void StateStore::rollBack(const std::map<std::string, std::string>& changed) {
    for (const auto& part : parts_)
        if (changed.contains(part.name)) part.restore(nlohmann::json::parse(written_[part.name]));
}

bool StateStore::write(const std::map<std::string, std::string>& texts, std::string& error) {
    auto upsert = prepare(
        "INSERT INTO state (name, value) VALUES (?1, ?2) "
        "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
    bool written = upsert && execute("BEGIN IMMEDIATE");
    for (auto text = texts.begin(); written && text != texts.end(); ++text) {
        sqlite3_reset(upsert.get());
        sqlite3_bind_text(upsert.get(), 1, text->first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert.get(), 2, text->second.data(), int(text->second.size()), SQLITE_TRANSIENT);
        written = sqlite3_step(upsert.get()) == SQLITE_DONE;
    }
    if (written && execute("COMMIT")) return true;
    error = sqlite3_errmsg(db_.get());
    (void)execute("ROLLBACK");  // fails harmlessly when no transaction was begun
    return false;
}

}  // namespace demo
