#include "server/StateStore.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "server/RollbackJournal.h"
#include "server/StateCheck.h"

namespace demo {

namespace {

// A reader beside the server (sqlite3 on the file) may hold it a moment; a statement waits this long.
constexpr int kBusyMilliseconds = 2000;

// Every record in a row of its own, found by the keys its calls name. A customer's books (addresses,
// coupons, orders) have a row once the customer was given the demo data's starting records. These are
// the tables of format 2, as a new file starts: what a later format changes is a step of kSteps, so
// that every file, new or carried over, takes the same road to the current format.
constexpr const char* kFormat2Tables = R"(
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
// part becomes its records' rows. An id a record's row is found by is required(): one left out would
// get a new row id, which can be the id of another record (a cart line already in an order).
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
INSERT INTO addresses SELECT required(json_extract(a.value, '$.addressid'), 'addressid'), b.key, a.value
    FROM state, json_each(state.value, '$.books') AS b, json_each(b.value, '$.addresses') AS a
    WHERE state.name = 'addresses';
INSERT INTO counters SELECT 'addresses', json_extract(value, '$.nextId') FROM state WHERE name = 'addresses';
)"},
    {"favourites", R"(
INSERT INTO favourites SELECT u.key, f.value
    FROM state, json_each(state.value, '$.favourites') AS u, json_each(u.value) AS f WHERE state.name = 'favourites';
)"},
    {"carts", R"(
INSERT INTO cart_lines SELECT required(json_extract(l.value, '$.cartId'), 'cartId'), json_extract(c.value, '$[0][0]'),
        json_extract(c.value, '$[0][1]'), json_extract(l.value, '$.goodsId'), json_extract(l.value, '$.priceCents'),
        json_extract(l.value, '$.count'), json_extract(l.value, '$.added')
    FROM state, json_each(state.value, '$.carts') AS c, json_each(c.value, '$[1]') AS l WHERE state.name = 'carts';
INSERT INTO last_shops SELECT s.key, s.value FROM state, json_each(state.value, '$.lastShops') AS s
    WHERE state.name = 'carts';
INSERT INTO counters SELECT 'cart lines', json_extract(value, '$.nextCartId') FROM state WHERE name = 'carts';
)"},
    {"coupons", R"(
INSERT INTO coupon_books SELECT u.key FROM state, json_each(state.value, '$.coupons') AS u WHERE state.name = 'coupons';
INSERT INTO coupons SELECT required(json_extract(c.value, '$.ticketId'), 'ticketId'), u.key, c.value
    FROM state, json_each(state.value, '$.coupons') AS u, json_each(u.value) AS c WHERE state.name = 'coupons';
INSERT INTO bound_codes SELECT b.value FROM state, json_each(state.value, '$.boundCodes') AS b
    WHERE state.name = 'coupons';
INSERT INTO counters SELECT 'coupons', json_extract(value, '$.nextTicketId') FROM state WHERE name = 'coupons';
)"},
    {"orders", R"(
INSERT INTO order_books SELECT u.value FROM state, json_each(state.value, '$.seededUsers') AS u
    WHERE state.name = 'orders';
INSERT INTO orders SELECT required(json_extract(o.value, '$.id'), 'id'), json_extract(o.value, '$.userId'),
        json_extract(o.value, '$.record.order_no'), o.value
    FROM state, json_each(state.value, '$.orders') AS o WHERE state.name = 'orders';
INSERT INTO ordered_lines SELECT c.value, json_extract(o.value, '$.userId'), json_extract(o.value, '$.id')
    FROM state, json_each(state.value, '$.orders') AS o, json_each(o.value, '$.cartIds') AS c
    WHERE state.name = 'orders';
INSERT INTO counters SELECT 'orders', json_extract(value, '$.nextOrderId') FROM state WHERE name = 'orders';
INSERT INTO counters SELECT 'order log', json_extract(value, '$.nextLogId') FROM state WHERE name = 'orders';
)"},
    {"joins", R"(
INSERT INTO join_applications SELECT required(json_extract(a.value, '$.id'), 'id'), u.key, a.value
    FROM state, json_each(state.value, '$.applications') AS u, json_each(u.value) AS a WHERE state.name = 'joins';
INSERT INTO counters SELECT 'join applications', json_extract(value, '$.nextId') FROM state WHERE name = 'joins';
)"},
};

std::string stateError(const std::filesystem::path& file, const std::string& why) {
    return "demo server state " + file.string() + ": " + why;
}

// What an operator does with a file that is refused.
constexpr const char* kAdvice = "put back a copy, or move it away to start anew";
constexpr const char* kAdviceWithJournal =
    "put back a copy of the file together with its journal, or move both away to start anew";
// The files SQLite may keep beside a database: a change's journal, the write-ahead log and its index.
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

// Whether this process can make files in the folder. Like the file, a folder whose owner took away
// its own write permission is refused even where the process could write it anyway (as root).
bool canWriteIn(const std::filesystem::path& folder) {
    std::error_code error;
    auto permissions = std::filesystem::status(folder, error).permissions();
    return !error && ::access(folder.c_str(), W_OK | X_OK) == 0 &&
           (permissions & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

constexpr const char* kElsewhere =
    "the file was moved, deleted or replaced while the server ran; restart it to save again";

// required(value, key): the value, or a failure naming the key when it is missing.
void requiredValue(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) != SQLITE_NULL) {
        sqlite3_result_value(context, values[0]);
        return;
    }
    auto* key = reinterpret_cast<const char*>(sqlite3_value_text(values[1]));
    sqlite3_result_error(context, ("a record without its " + std::string(key ? key : "id")).c_str(), -1);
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
    if (value.is_discarded()) throw StoreReadError("a record of the file is not JSON: " + sql_);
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

const StateStore::FormatStep StateStore::kSteps[] = {{1, &StateStore::carryFormat1}};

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
    if (locked.error().code == LockedFile::kNotRegular)
        return kit::Error(stateError(file, locked.error().message));
    return kit::Error(stateError(file, "cannot lock it: " + locked.error().message));
}

kit::Result<void> StateStore::open(const std::filesystem::path& file) {
    file_ = file;
    if (file_.empty()) return openInMemory();
    // SQLite keeps its side files (journal, write-ahead log and its index) beside the file a symbolic
    // link names.
    std::error_code error;
    sqliteName_ = std::filesystem::weakly_canonical(std::filesystem::absolute(file_), error);
    if (error) sqliteName_ = file_;
    std::vector<std::filesystem::path> sideFilesBefore;
    for (const auto* suffix : kSideFiles)
        if (auto side = sideFile(suffix); std::filesystem::exists(side, error))
            sideFilesBefore.push_back(side);
    auto opened = openFile();
    if (opened.ok()) opened = checkJournal();
    if (opened.ok()) opened = takeContent();
    // Every change is in the file itself, under its own name, and on the disk before a call is
    // answered: a rollback journal, gone once a change is kept (a write-ahead log would hold changes
    // beside the name the file was opened under, lost when the file is moved), with the folder
    // synced too, so that a power cut just after an answer brings no journal back to undo it.
    if (opened.ok() && !execute("PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA"))
        opened = failureWithError("cannot set it up");
    if (opened.ok()) return opened;
    // A refused file that came with a write-ahead log (from earlier builds) keeps it as it was:
    // nothing is written back from it into the file on close.
    if (db_ && std::ranges::find(sideFilesBefore, sideFile("-wal")) != sideFilesBefore.end())
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    removeWhatOpenMade(sideFilesBefore);
    return opened;
}

kit::Result<void> StateStore::openInMemory() {
    sqlite3* db = nullptr;
    int opened = sqlite3_open(":memory:", &db);
    db_ = Database(db, &sqlite3_close);
    if (opened != SQLITE_OK) return failure("cannot make a store in memory");
    return createTables();
}

// A missing folder is refused rather than made: a typo in the path must not look like lost data.
// So is one the server cannot write into: every change makes its journal there. The file is taken
// before anything is read or made; only a regular file is.
kit::Result<void> StateStore::openFile() {
    auto folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return failure("there is no folder " + folder.string());
    if (!canWriteIn(sqliteName_.parent_path()))
        return failure("cannot write in its folder " + sqliteName_.parent_path().string() +
                       ": the journal of each change is made there");
    KIT_TRY(hold(lock_, file_, LockedFile::IfMissing::Make));
    sqlite3* db = nullptr;
    int opened = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    db_ = Database(db, &sqlite3_close);
    if (opened != SQLITE_OK) return failure(db ? sqlite3_errmsg(db) : "cannot open the file");
    if (!isWritable()) return failure("cannot write the file: it is read-only");
    // SQLite keeps a change under way (its journal) beside the name it was opened under: after a
    // crash, a server on another hard link would not see it.
    if (auto links = std::filesystem::hard_link_count(file_, error); !error && links > 1)
        return failure("the file has other names (hard links): keep only one, or copy the file");
    opened_ = identityOf(file_);
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    return {};
}

std::filesystem::path StateStore::sideFile(const char* suffix) const {
    return sqliteName_.string() + suffix;
}

// What a refused start made goes: the file when it made it (not left behind empty), and any side file
// SQLite made beside it. What was there before stays as it was.
void StateStore::removeWhatOpenMade(const std::vector<std::filesystem::path>& sideFilesBefore) {
    db_.reset();
    std::error_code ignored;  // a file the store could not remove is only an empty one, or a side file
    if (lock_.madeFile()) std::filesystem::remove(file_, ignored);
    for (const auto* suffix : kSideFiles)
        if (auto side = sideFile(suffix); std::ranges::find(sideFilesBefore, side) == sideFilesBefore.end())
            std::filesystem::remove(side, ignored);
}

// SQLite plays a journal left by a change that was cut off back onto the file at its first read. Before
// it does, the journal must be whole and this file's, and the file it gives back must read whole:
// otherwise the start is refused with the file and its journal as they were.
kit::Result<void> StateStore::checkJournal() {
    auto journal = sideFile("-journal");
    auto bytes = kit::FileManager::readFile(journal);
    if (!bytes.ok() || !RollbackJournal::isHot(bytes.value())) return {};
    auto database = kit::FileManager::readFile(file_);
    if (!database.ok()) return failure("cannot read it: " + database.error().message);
    auto read = RollbackJournal::read(std::move(bytes).value(), database.value());
    if (!read.ok())
        return failure("its journal " + journal.string() + " cannot be played back (" + read.error().message +
                       "): " + kAdviceWithJournal);
    auto image = read.value().playedBack(std::move(database).value());
    sqlite3* opened = nullptr;
    int made = sqlite3_open(":memory:", &opened);
    Database imageDb(opened, &sqlite3_close);
    if (made != SQLITE_OK ||
        sqlite3_deserialize(opened, "main", reinterpret_cast<unsigned char*>(image.data()),
                            sqlite3_int64(image.size()), sqlite3_int64(image.size()),
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return failure("cannot read its journal " + journal.string());
    auto whole = readWhole(opened);
    if (whole.ok()) return {};
    return failure("once its journal " + journal.string() + " is played back, " + whole.error().message +
                   ": " + kAdviceWithJournal);
}

// A new (or empty) file gets the tables; any other must be a state file of this server, read whole,
// and is carried over to the current format when it is older.
kit::Result<void> StateStore::takeContent() {
    auto format = readWhole(db_.get());
    if (!format.ok()) return failure(format.error().message + ": " + kAdvice);
    KIT_TRY(checkLength());
    if (format.value() == kNewFile) return makeTables();
    if (format.value() == kFormat) return {};
    return carryOver(format.value());
}

// The file read whole, as it is served: its format, or kNewFile for a file that holds no table. The
// error is the reason it cannot be taken.
kit::Result<long long> StateStore::readWhole(sqlite3* db) const {
    StateCheck check(db);
    auto damaged = [](const kit::Error& why) {
        return kit::Error("the file is damaged (" + why.message + ")");
    };
    if (auto pages = check.pages(); !pages.ok()) return damaged(pages.error());
    auto tables = number(db, "SELECT count(*) FROM sqlite_schema");
    auto format = number(db, "PRAGMA user_version");
    if (!tables || !format) return kit::Error(std::string("cannot read it: ") + sqlite3_errmsg(db));
    if (*tables == 0) return kNewFile;
    if (*format < kFirstFormat || *format > kFormat)
        return kit::Error("not a demo server state file of format " + std::to_string(kFormat));
    // Format 1's parts are read as they are carried over.
    if (*format >= kFormat2)
        if (auto records = check.records(keptRecords_); !records.ok()) return damaged(records.error());
    return *format;
}

// The file must be as long as its pages say (a write-ahead log holds pages the file does not have
// yet): a copy cut short may have lost only free pages, and still is not the file that was kept.
kit::Result<void> StateStore::checkLength() {
    auto inLog = number(db_.get(), "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'");
    auto pages = number(db_.get(), "SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
    std::error_code error;
    auto size = std::filesystem::file_size(file_, error);
    if (!inLog || !pages || error) return failureWithError("cannot read it");
    if (*inLog == 0 && size < std::uintmax_t(*pages))
        return failure("the file is damaged (it is cut short: " + std::to_string(size) + " of " +
                       std::to_string(*pages) + " bytes): " + kAdvice);
    return {};
}

kit::Result<void> StateStore::makeTables() {
    std::error_code ignored;  // a file the owner cannot narrow is still usable
    std::filesystem::permissions(
        file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    // A new file is made without syncs to the disk (eight of them, a good part of a new home's
    // start): a file lost half made holds nothing yet. The syncs start once it is made.
    if (!execute("PRAGMA synchronous = OFF")) return failureWithError("cannot make its tables");
    return createTables();
}

// The tables of format 2, and every step after it.
kit::Result<void> StateStore::createTables() {
    if (!execute((std::string("BEGIN;") + kFormat2Tables).c_str())) {
        auto error = failureWithError("cannot make its tables");
        (void)execute("ROLLBACK");
        return error;
    }
    KIT_TRY(takeSteps(kFormat2));
    return commitSteps();
}

// All or nothing: a file that cannot be carried over is left as it was. A server of format 1 locked
// "<file>.lock" beside the file, not the file itself: that lock is taken too while the file changes
// format under it. The log line comes before the commit, so that a carry-over kept is always logged.
kit::Result<void> StateStore::carryOver(long long format) {
    LockedFile formerLock;
    auto formerLockFile = std::filesystem::path(file_.string() + ".lock");
    if (format == 1) {
        auto held = formerLock.lock(formerLockFile);
        if (!held.ok() && held.error().code == std::errc::resource_unavailable_try_again)
            return failure("in use by a demo server of format 1 (one server at a time on a state file)");
        if (!held.ok())
            return failure("cannot lock " + formerLockFile.string() + ": " + held.error().message);
    }
    auto carried = execute("BEGIN") ? takeSteps(format) : failureWithError("cannot carry it over");
    if (carried.ok()) {
        kit::log("demo server: carrying " + file_.string() + " over from format " + std::to_string(format) +
                 " to format " + std::to_string(kFormat));
        carried = commitSteps();
    }
    std::error_code ignored;  // a lock file left behind harms nobody
    if (formerLock.madeFile()) std::filesystem::remove(formerLockFile, ignored);
    return carried;
}

// Within the transaction begun by the caller: each step from `format` on, then every record read as
// it will be served, then the format's number. Undone on any failure.
kit::Result<void> StateStore::takeSteps(long long format) {
    for (const auto& step : kSteps) {
        if (step.from < format) continue;
        if (auto stepped = (this->*step.run)(); !stepped.ok()) {
            (void)execute("ROLLBACK");
            return stepped;
        }
    }
    if (auto records = StateCheck(db_.get()).records(keptRecords_); !records.ok()) {
        (void)execute("ROLLBACK");
        return failure("its records cannot be carried over (" + records.error().message + ")");
    }
    if (execute(("PRAGMA user_version = " + std::to_string(kFormat)).c_str())) return {};
    auto error = failureWithError("cannot keep its tables");
    (void)execute("ROLLBACK");
    return error;
}

kit::Result<void> StateStore::commitSteps() {
    if (execute("COMMIT")) return {};
    auto error = failureWithError("cannot keep its tables");
    (void)execute("ROLLBACK");
    return error;
}

// Format 1 to 2: a row for each record.
kit::Result<void> StateStore::carryFormat1() {
    sqlite3_create_function_v2(db_.get(), "required", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &requiredValue, nullptr, nullptr, nullptr);
    if (!execute(kFormat2Tables)) return failureWithError("cannot carry it over from format 1");
    for (const auto& part : kFormat1Parts)
        if (!execute(part.sql))
            return failure(std::string("the saved ") + part.name +
                           " cannot be read back: " + sqlite3_errmsg(db_.get()));
    try {
        keepCouponOrder();
    } catch (const StoreError& error) {
        return failure(std::string("the saved coupons cannot be read back: ") + error.what());
    }
    if (!execute("DROP TABLE state")) return failureWithError("cannot carry it over from format 1");
    return {};
}

// Format 1 listed a customer's coupons as they came into the book, which is not always by id (the
// first coupon bound could open the book, before the starting ones): such a book's coupons are given
// new ids in the order the customer saw, so that no id names another coupon than before.
void StateStore::keepCouponOrder() {
    std::map<std::string, std::vector<long long>> books;
    for (auto rows = query(R"(
SELECT u.key, json_extract(c.value, '$.ticketId') FROM state, json_each(state.value, '$.coupons') AS u,
    json_each(u.value) AS c WHERE state.name = 'coupons' ORDER BY u.key, c.key)");
         rows.next();)
        books[rows.text(0)].push_back(rows.number(1));
    for (const auto& [user, ids] : books) {
        if (std::is_sorted(ids.begin(), ids.end())) continue;
        for (auto id : ids) {
            auto fresh = nextId("coupons");
            query(
                "UPDATE coupons SET ticket_id = ?2, coupon = json_set(coupon, '$.ticketId', ?2) "
                "WHERE ticket_id = ?1",
                id, fresh)
                .run();
        }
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

bool StateStore::execute(const char* sql) const {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the statement's first row, or nothing (with the reason in the database).
std::optional<long long> StateStore::number(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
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

StateStore::Transaction StateStore::transact(const std::function<bool()>& work) {
    std::lock_guard lock(mutex_);
    // Once the path names another file (or none), nothing is written: not the change, nor a journal
    // beside whatever is at the path now. Reads go on from the file opened.
    bool elsewhere = isElsewhere();
    std::string error;
    try {
        if (elsewhere != readOnly_) {
            if (!execute(elsewhere ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0"))
                throw StoreError(sqlite3_errmsg(db_.get()));
            readOnly_ = elsewhere;
        }
        // Deferred: a call that only reads takes no write lock.
        if (!execute("BEGIN")) throw StoreError(sqlite3_errmsg(db_.get()));
        if (!work()) {
            (void)execute("ROLLBACK");
            return Transaction::Ended;
        }
        auto committed = commit();
        if (committed.ok()) return Transaction::Ended;
        error = committed.error().message;
    } catch (const StoreReadError& unreadable) {
        (void)execute("ROLLBACK");
        kit::log("demo server: cannot read its state in " + place() + ": " + unreadable.what() +
                 " (the call is refused)");
        return Transaction::NotRead;
    } catch (const StoreError& failure) {
        error = failure.what();
    } catch (...) {
        (void)execute("ROLLBACK");
        throw;
    }
    (void)execute("ROLLBACK");              // fails harmlessly when the transaction is over
    if (isElsewhere()) error = kElsewhere;  // what the file's system said of it tells less
    kit::log("demo server: cannot save its state in " + place() + ": " + error + " (the change is refused)");
    return Transaction::NotKept;
}

std::string StateStore::place() const {
    return file_.empty() ? "memory" : file_.string();
}

bool StateStore::isElsewhere() const {
    return !file_.empty() && identityOf(file_) != opened_;
}

kit::Result<void> StateStore::commit() {
    // Written into a file that is no longer at the path, the change would be lost at the stop.
    bool wrote = sqlite3_txn_state(db_.get(), "main") == SQLITE_TXN_WRITE;
    if (wrote && isElsewhere()) return kit::Error(kElsewhere);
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
