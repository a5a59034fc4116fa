#include "server/StateStore.h"

#include <sys/stat.h>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "kit/base/Log.h"

namespace demo {

namespace {

// A reader beside the server (sqlite3 on the file) may hold it a moment; a statement waits this long.
constexpr int kBusyMilliseconds = 2000;

// Every record in a row of its own, found by the keys its calls name. A customer's books (addresses,
// coupons, orders) have a row once the customer was given the demo data's starting records.
constexpr const char* kTables = R"(
CREATE TABLE counters (name TEXT PRIMARY KEY, next INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE customers (phone TEXT PRIMARY KEY, user_id INTEGER NOT NULL UNIQUE, registered_at TEXT NOT NULL);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE address_books (user_id TEXT PRIMARY KEY, last_used INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE addresses (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, record TEXT NOT NULL);
CREATE INDEX addresses_of_user ON addresses (user_id, id);
CREATE TABLE favourites (user_id TEXT NOT NULL, shop_id TEXT NOT NULL, PRIMARY KEY (user_id, shop_id)) WITHOUT ROWID;
CREATE TABLE cart_lines (cart_id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, shop_id TEXT NOT NULL,
                         goods_id TEXT NOT NULL, price_cents INTEGER NOT NULL, count INTEGER NOT NULL,
                         added INTEGER NOT NULL);
CREATE INDEX cart_lines_of_cart ON cart_lines (user_id, shop_id, cart_id);
CREATE TABLE last_shops (user_id TEXT PRIMARY KEY, shop_id TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE coupon_books (user_id TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE coupons (ticket_id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, coupon TEXT NOT NULL);
CREATE INDEX coupons_of_user ON coupons (user_id, ticket_id);
CREATE TABLE bound_codes (code TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE order_books (user_id TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE TABLE orders (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, order_no TEXT NOT NULL, value TEXT NOT NULL);
CREATE INDEX orders_of_user ON orders (user_id, id);
CREATE INDEX orders_by_number ON orders (order_no);
CREATE TABLE ordered_lines (cart_id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, order_id INTEGER NOT NULL);
CREATE INDEX ordered_lines_of_order ON ordered_lines (order_id);
CREATE TABLE join_applications (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, application TEXT NOT NULL);
CREATE INDEX join_applications_of_user ON join_applications (user_id, id);
)";

// Format 1 kept each service's state as one JSON value in the row `name` of the table `state`: each
// part becomes its records' rows.
struct CarriedPart {
    const char* name;
    const char* sql;
};
constexpr CarriedPart kFormat1Parts[] = {
    {"sessions", R"(
INSERT INTO customers SELECT a.key, json_extract(a.value, '$.userId'), json_extract(a.value, '$.registeredAt')
    FROM state, json_each(state.value, '$.accounts') AS a WHERE state.name = 'sessions';
INSERT INTO sessions SELECT s.key, s.value FROM state, json_each(state.value, '$.sessions') AS s
    WHERE state.name = 'sessions';
INSERT INTO counters SELECT 'customers', json_extract(value, '$.nextUserId') FROM state WHERE name = 'sessions';
)"},
    {"addresses", R"(
INSERT INTO address_books SELECT b.key, json_extract(b.value, '$.lastSaved')
    FROM state, json_each(state.value, '$.books') AS b WHERE state.name = 'addresses';
INSERT INTO addresses SELECT json_extract(a.value, '$.addressid'), b.key, a.value
    FROM state, json_each(state.value, '$.books') AS b, json_each(b.value, '$.addresses') AS a
    WHERE state.name = 'addresses';
INSERT INTO counters SELECT 'addresses', json_extract(value, '$.nextId') FROM state WHERE name = 'addresses';
)"},
    {"favourites", R"(
INSERT INTO favourites SELECT u.key, f.value
    FROM state, json_each(state.value, '$.favourites') AS u, json_each(u.value) AS f WHERE state.name = 'favourites';
)"},
    {"carts", R"(
INSERT INTO cart_lines SELECT json_extract(l.value, '$.cartId'), json_extract(c.value, '$[0][0]'),
        json_extract(c.value, '$[0][1]'), json_extract(l.value, '$.goodsId'), json_extract(l.value, '$.priceCents'),
        json_extract(l.value, '$.count'), json_extract(l.value, '$.added')
    FROM state, json_each(state.value, '$.carts') AS c, json_each(c.value, '$[1]') AS l WHERE state.name = 'carts';
INSERT INTO last_shops SELECT s.key, s.value FROM state, json_each(state.value, '$.lastShops') AS s
    WHERE state.name = 'carts';
INSERT INTO counters SELECT 'cart lines', json_extract(value, '$.nextCartId') FROM state WHERE name = 'carts';
)"},
    {"coupons", R"(
INSERT INTO coupon_books SELECT u.key FROM state, json_each(state.value, '$.coupons') AS u WHERE state.name = 'coupons';
INSERT INTO coupons SELECT json_extract(c.value, '$.ticketId'), u.key, c.value
    FROM state, json_each(state.value, '$.coupons') AS u, json_each(u.value) AS c WHERE state.name = 'coupons';
INSERT INTO bound_codes SELECT b.value FROM state, json_each(state.value, '$.boundCodes') AS b
    WHERE state.name = 'coupons';
INSERT INTO counters SELECT 'coupons', json_extract(value, '$.nextTicketId') FROM state WHERE name = 'coupons';
)"},
    {"orders", R"(
INSERT INTO order_books SELECT u.value FROM state, json_each(state.value, '$.seededUsers') AS u
    WHERE state.name = 'orders';
INSERT INTO orders SELECT json_extract(o.value, '$.id'), json_extract(o.value, '$.userId'),
        json_extract(o.value, '$.record.order_no'), o.value
    FROM state, json_each(state.value, '$.orders') AS o WHERE state.name = 'orders';
INSERT INTO ordered_lines SELECT c.value, json_extract(o.value, '$.userId'), json_extract(o.value, '$.id')
    FROM state, json_each(state.value, '$.orders') AS o, json_each(o.value, '$.cartIds') AS c
    WHERE state.name = 'orders';
INSERT INTO counters SELECT 'orders', json_extract(value, '$.nextOrderId') FROM state WHERE name = 'orders';
INSERT INTO counters SELECT 'order log', json_extract(value, '$.nextLogId') FROM state WHERE name = 'orders';
)"},
    {"joins", R"(
INSERT INTO join_applications SELECT json_extract(a.value, '$.id'), u.key, a.value
    FROM state, json_each(state.value, '$.applications') AS u, json_each(u.value) AS a WHERE state.name = 'joins';
INSERT INTO counters SELECT 'join applications', json_extract(value, '$.nextId') FROM state WHERE name = 'joins';
)"},
};

std::string stateError(const std::filesystem::path& file, const std::string& why) {
    return "demo server state " + file.string() + ": " + why;
}

std::optional<std::pair<std::uintmax_t, std::uintmax_t>> identityOf(const std::filesystem::path& file) {
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0) return std::nullopt;
    return std::pair<std::uintmax_t, std::uintmax_t>(named.st_dev, named.st_ino);
}

}  // namespace

// ---- Query

Query::Query(StateStore& store, std::string sql, sqlite3_stmt* statement)
    : store_(&store), sql_(std::move(sql)), statement_(statement) {}

Query::Query(Query&& other) noexcept
    : store_(other.store_),
      sql_(std::move(other.sql_)),
      statement_(std::exchange(other.statement_, nullptr)) {}

Query::~Query() {
    if (statement_) store_->giveBack(std::move(sql_), statement_);
}

bool Query::next() {
    int step = sqlite3_step(statement_);
    if (step == SQLITE_ROW) return true;
    if (step == SQLITE_DONE) return false;
    throw StoreError(sqlite3_errmsg(sqlite3_db_handle(statement_)));
}

void Query::run() {
    while (next()) {
    }
}

long long Query::number(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Query::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
}

nlohmann::json Query::json(int column) const {
    auto value = nlohmann::json::parse(text(column), nullptr, false);
    if (value.is_discarded()) throw StoreError("a record of the file is not JSON: " + sql_);
    return value;
}

void Query::bind(int index, long long value) {
    sqlite3_bind_int64(statement_, index, value);
}

void Query::bind(int index, const std::string& value) {
    sqlite3_bind_text(statement_, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
}

// Client text may hold bytes that are not UTF-8; they are kept as replacement characters rather
// than failing the call.
void Query::bind(int index, const nlohmann::json& value) {
    bind(index, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// ---- StateStore

StateStore::~StateStore() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
}

kit::Error StateStore::failure(const std::string& why) const {
    return kit::Error(stateError(file_, why));
}

kit::Error StateStore::failureWithError(const std::string& what) const {
    return failure(what + ": " + sqlite3_errmsg(db_.get()));
}

kit::Result<void> StateStore::hold(LockedFile& lock, const std::filesystem::path& file,
                                   LockedFile::IfMissing ifMissing) {
    auto locked = lock.lock(file, ifMissing);
    if (locked.ok()) return {};
    if (locked.error().code == std::errc::resource_unavailable_try_again)
        return kit::Error(
            stateError(file, "in use by another demo server (one server at a time on a state file)"));
    return kit::Error(stateError(file, "cannot lock it: " + locked.error().message));
}

kit::Result<void> StateStore::open(const std::filesystem::path& file) {
    file_ = file;
    if (file_.empty()) {
        sqlite3* db = nullptr;
        int opened = sqlite3_open(":memory:", &db);
        db_ = Database(db, &sqlite3_close);
        if (opened != SQLITE_OK) return failure("cannot make a store in memory");
        auto create = std::string("BEGIN;") + kTables + "COMMIT";
        if (!execute(create.c_str())) return failureWithError("cannot make its tables");
        return {};
    }
    if (auto opened = openFile(); !opened.ok()) return opened;
    if (auto taken = takeContent(); !taken.ok()) return taken;
    // Most calls that change something write: the write-ahead log spares each a full sync. Set only
    // now, as it rewrites the file's header, which a file refused above must keep.
    if (!execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"))
        return failureWithError("cannot set it up");
    return {};
}

// A missing folder is refused rather than made: a typo in the path must not look like lost data.
// The file is taken before anything is read or made.
kit::Result<void> StateStore::openFile() {
    auto folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return failure("there is no folder " + folder.string());
    if (auto held = hold(lock_, file_, LockedFile::IfMissing::Make); !held.ok()) return held;
    sqlite3* db = nullptr;
    int opened = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    db_ = Database(db, &sqlite3_close);
    if (opened != SQLITE_OK) return failure(db ? sqlite3_errmsg(db) : "cannot open the file");
    if (!isWritable()) return failure("cannot write the file: it is read-only");
    // SQLite keeps the changes not yet written into the file beside the name it was opened under:
    // after a crash, a server on another hard link would not see them, and they would later be
    // written over its own.
    if (auto links = std::filesystem::hard_link_count(file_, error); !error && links > 1)
        return failure("the file has other names (hard links): keep only one, or copy the file");
    opened_ = identityOf(file_);
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    return {};
}

// A new (or empty) file gets the tables; a file of format 1 is carried over; anything else must be
// a state file of this format. The file holds customers' data: only its owner reads it.
kit::Result<void> StateStore::takeContent() {
    // The first read of the file finds out whether it is a database at all.
    auto tables = number("SELECT count(*) FROM sqlite_master");
    if (!tables) return failureWithError("cannot read it");
    auto format = number("PRAGMA user_version");
    if (!format) return failureWithError("cannot read it");
    if (*tables == 0) {
        std::error_code ignored;  // a file the owner cannot narrow is still usable
        std::filesystem::permissions(
            file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
        // A new file is made without syncs to the disk (eight of them, a good part of a new home's
        // start): a file lost half made holds nothing yet. The syncs start once it is made.
        if (!execute("PRAGMA synchronous = OFF")) return failureWithError("cannot make its tables");
        auto create =
            std::string("BEGIN;") + kTables + "PRAGMA user_version = " + std::to_string(kFormat) + "; COMMIT";
        if (!execute(create.c_str())) return failureWithError("cannot make its tables");
    } else if (*format == 1) {
        return carryOverFormat1();
    } else if (*format != kFormat) {
        return failure("not a demo server state file of format " + std::to_string(kFormat));
    }
    return {};
}

// All or nothing: a part that cannot be carried over leaves the file as it was.
kit::Result<void> StateStore::carryOverFormat1() {
    if (!execute((std::string("BEGIN;") + kTables).c_str()))
        return failureWithError("cannot carry it over from format 1");
    for (const auto& part : kFormat1Parts) {
        if (execute(part.sql)) continue;
        std::string error = sqlite3_errmsg(db_.get());
        (void)execute("ROLLBACK");
        return failure(std::string("the saved ") + part.name + " cannot be read back: " + error);
    }
    auto finish = "DROP TABLE state; PRAGMA user_version = " + std::to_string(kFormat) + "; COMMIT";
    if (!execute(finish.c_str())) {
        std::string error = sqlite3_errmsg(db_.get());
        (void)execute("ROLLBACK");
        return failure("cannot carry it over from format 1: " + error);
    }
    kit::log("demo server: carried " + file_.string() + " over from format 1 to format " +
             std::to_string(kFormat) + " (a row for each record)");
    return {};
}

// SQLite opens a file that this process may not write read-only; a file whose owner took away its
// own write permission is refused too, even where the process could write it anyway (as root).
bool StateStore::isWritable() const {
    std::error_code error;
    auto permissions = std::filesystem::status(file_, error).permissions();
    return !error && sqlite3_db_readonly(db_.get(), "main") == 0 &&
           (permissions & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

bool StateStore::execute(const char* sql) const {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the statement's first row, or nothing (with the reason in the database).
std::optional<long long> StateStore::number(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<long long> value;
    if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// A statement prepared before and not in use, or a new one.
Query StateStore::prepared(const char* sql) {
    auto kept = statements_.find(sql);
    if (kept != statements_.end()) {
        auto* statement = kept->second;
        statements_.erase(kept);
        return {*this, sql, statement};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK)
        throw StoreError(sqlite3_errmsg(db_.get()));
    return {*this, sql, statement};
}

void StateStore::giveBack(std::string sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    statements_.emplace(std::move(sql), statement);
}

bool StateStore::transact(const std::function<bool()>& work) {
    std::lock_guard lock(mutex_);
    std::string error;
    try {
        // Deferred: a call that only reads takes no write lock.
        if (!execute("BEGIN")) throw StoreError(sqlite3_errmsg(db_.get()));
        if (!work()) {
            (void)execute("ROLLBACK");
            return true;
        }
        auto committed = commit();
        if (committed.ok()) return true;
        error = committed.error().message;
    } catch (const StoreError& failure) {
        error = failure.what();
    } catch (...) {
        (void)execute("ROLLBACK");
        throw;
    }
    (void)execute("ROLLBACK");  // fails harmlessly when the transaction is over
    kit::log("demo server: cannot save its state in " + (file_.empty() ? "memory" : file_.string()) + ": " +
             error + " (the change is refused)");
    return false;
}

kit::Result<void> StateStore::commit() {
    // Written into a file that is no longer at the path, the change would be lost at the stop.
    bool wrote = sqlite3_txn_state(db_.get(), "main") == SQLITE_TXN_WRITE;
    if (wrote && !file_.empty() && identityOf(file_) != opened_)
        return kit::Error("the file was deleted or replaced while the server ran; restart it to save again");
    if (execute("COMMIT")) return {};
    return kit::Error(sqlite3_errmsg(db_.get()));
}

long long StateStore::nextId(const char* kind, long long first) {
    auto next = query(
        "INSERT INTO counters (name, next) VALUES (?1, ?2 + 1) "
        "ON CONFLICT (name) DO UPDATE SET next = next + 1 RETURNING next - 1",
        kind, first);
    if (!next.next()) throw StoreError(std::string("no id for ") + kind);
    return next.number(0);
}

void StateStore::clear() {
    std::vector<std::string> tables;
    for (auto list = query("SELECT name FROM sqlite_master WHERE type = 'table'"); list.next();)
        tables.push_back(list.text(0));
    for (const auto& table : tables) query(("DELETE FROM " + table).c_str()).run();
}

}  // namespace demo
