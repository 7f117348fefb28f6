#include "engine/store/prefs_store.h"

#include "engine/core/log.h"
#include "engine/core/printable.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

// A store warning quotes SQLite, which may quote names out of the file: control bytes in it are
// shown escaped so that the warning stays one printable line of the log.
void warn(const std::string& line) {
    log::warning(escapeControlBytes(line));
}

// SQLite records this without "IF NOT EXISTS", so the file holds exactly the documented table; the clause
// only keeps two copies of the game creating the store at the same moment from failing.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

// A tool or a second copy of the game may hold the write lock for a moment; waiting longer than this
// would stall a frame, and a write that gives up only logs a warning.
constexpr int kBusyTimeoutMs = 250;

// Synchronous FULL: in WAL mode NORMAL can lose the last commits on a power cut or an OS crash (they
// are safe against the game itself crashing), and the lost commit would be the purchase the player
// just made. Writes come every few seconds at most, so FULL's fsync per commit costs nothing the player
// can notice: bench/store_write measured about 0.15 ms per commit against NORMAL's 0.025 ms (6x) here.
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";

bool isDamage(int rc) {
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

// A write that the file or another program holding its lock refused: the file itself is fine.
bool isRefusedWrite(int rc) {
    return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Binds a key without copying; an empty view may carry a null pointer, which SQLite would bind as NULL.
void bindKey(sqlite3_stmt* statement, int index, std::string_view key) {
    sqlite3_bind_text(statement, index, key.data() ? key.data() : "", int(key.size()), SQLITE_STATIC);
}

void finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Runs one statement to the end; on failure returns SQLite's result code and fills error.
int run(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

// The text of the first column of every row of a query.
int textRows(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc;
}

// A single-column, single-row integer query (counts).
int intQuery(sqlite3* db, const char* sql, long long& value, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc;
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Moves a file without ever replacing what is at the destination.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A filesystem without RENAME_NOREPLACE: check, then rename (nothing else writes these names).
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Renames the file and its journal companions to "<path>.corrupt-<unix time>[-n]". The write-ahead
// log goes with it: left behind it would be replayed into the fresh store.
bool setAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string stem = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    bool moved = false;
    for (int n = 0; n < 1000 && !moved; ++n) {
        aside = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (renameNoReplace(path, aside)) {
            moved = true;
        } else if (errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    if (!moved) {
        error = "every name up to " + aside + " is taken";
        return false;
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        if (pathExists(path + companion) && !renameNoReplace(path + companion, aside + companion)) {
            error = "cannot move " + path + companion + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Whether an existing database holds exactly our table. Other tables do no harm and are left alone.
int checkSchema(sqlite3* db, bool& empty, std::string& reason) {
    long long objects = 0;
    long long tables = 0;
    int rc = intQuery(db, "SELECT count(*) FROM sqlite_schema", objects, reason);
    if (rc != SQLITE_OK) return rc;
    empty = objects == 0;
    if (empty) return SQLITE_OK;
    rc = intQuery(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables,
                  reason);
    if (rc != SQLITE_OK) return rc;
    if (tables != 1) {
        reason = "it has no prefs table";
        return SQLITE_CORRUPT;
    }
    std::vector<std::string> columns;
    rc = textRows(db,
                  "SELECT lower(name) || ' ' || upper(type) || ' ' || \"notnull\" || ' ' || pk "
                  "FROM pragma_table_info('prefs') ORDER BY cid",
                  columns, reason);
    if (rc != SQLITE_OK) return rc;
    // key may be NOT NULL or not; value must be; key alone is the primary key.
    const bool keyOk = columns.size() == 2 && (columns[0] == "key TEXT 0 1" || columns[0] == "key TEXT 1 1");
    if (!keyOk || columns[1] != "value INTEGER 1 0") {
        reason = "its prefs table has other columns";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

} // namespace

PrefsStore::PrefsStore(std::string path) : path_(std::move(path)) {
    std::string reason;
    const OpenResult first = openFile(reason);
    if (first == OpenResult::ok) {
        persistent_ = true;
        return;
    }
    if (first == OpenResult::readOnly) {
        std::string error;
        if (copyIntoMemory(error)) {
            warn("prefs store: cannot write " + path_ + " (" + reason +
                         "); read what it holds, changes stay in memory and will not be saved");
        } else {
            warn("prefs store: cannot write " + path_ + " (" + reason + ") nor read it (" + error +
                         "); keeping preferences in memory, progress will not be saved");
            openMemory();
        }
        return;
    }
    if (first == OpenResult::failed) {
        warn("prefs store: cannot use " + path_ + " (" + reason +
                     "); keeping preferences in memory, progress will not be saved");
        openMemory();
        return;
    }
    std::string aside;
    std::string error;
    if (!setAside(path_, aside, error)) {
        warn("prefs store: " + path_ + " is unusable (" + reason + ") and could not be moved to " +
                     aside + " (" + error + "); keeping preferences in memory, progress will not be saved");
        openMemory();
        return;
    }
    if (openFile(error) == OpenResult::ok) {
        persistent_ = true;
        warn("prefs store: " + path_ + " is unusable (" + reason + "); kept it as " + aside +
                     " and started a fresh store");
        return;
    }
    warn("prefs store: " + path_ + " is unusable (" + reason + "); kept it as " + aside +
                 " but cannot create a fresh store (" + error +
                 "); keeping preferences in memory, progress will not be saved");
    openMemory();
}

std::string PrefsStore::unusablePathReason(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status)) return {};
    switch (status.type()) {
    case fs::file_type::directory:
        return "it is a folder, not a file";
    case fs::file_type::fifo:
        return "it is a named pipe, not a file";
    case fs::file_type::character:
    case fs::file_type::block:
        return "it is a device, not a file";
    case fs::file_type::socket:
        return "it is a socket, not a file";
    default:
        return "it is not a regular file";
    }
}

PrefsStore::~PrefsStore() {
    closeDb();
}

PrefsStore::OpenResult PrefsStore::openFile(std::string& reason) {
    closeDb();
    // Only a regular file is ever opened, and so only one is ever set aside: SQLite would take a
    // folder or a pipe for a broken database, and a device for an empty one with a journal beside it.
    if (reason = unusablePathReason(path_); !reason.empty()) return OpenResult::failed;
    std::error_code ec;
    if (const fs::path parent = fs::path(path_).parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec); // a failure shows as the open failing below
    }
    const bool existed = pathExists(path_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, OpenResult result) {
        if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        closeDb();
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc, existed ? OpenResult::unusable : OpenResult::failed);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is known good, closing must not checkpoint a write-ahead log into it: a file set
    // aside stays byte for byte what the player had.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> integrity;
    rc = textRows(db_, "PRAGMA integrity_check", integrity, reason);
    if (rc == SQLITE_OK && (integrity.size() != 1 || integrity[0] != "ok")) {
        // The first line only names the database; the second says what is wrong. SQLite may put
        // both in one row, across a line break: the warning stays one line.
        std::string found = integrity.empty() ? std::string("no result") : integrity[integrity.size() > 1];
        std::replace(found.begin(), found.end(), '\n', ' ');
        reason = "integrity check: " + escapeControlBytes(found);
        return fail(SQLITE_CORRUPT, OpenResult::unusable);
    }
    bool empty = false;
    if (rc == SQLITE_OK) rc = checkSchema(db_, empty, reason);
    if (rc != SQLITE_OK) return fail(rc, isDamage(rc) ? OpenResult::unusable : OpenResult::failed);

    // The file reads well. What keeps it from being written leaves it to be read into memory.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::readOnly;
    }
    // A file without our table holds nothing to lose, so turning it to a write-ahead log (a
    // rollback-journal write of its first page) need not wait for the disk four times; the schema and
    // every later commit are written with kSynchronous.
    if (empty && (rc = run(db_, "PRAGMA synchronous=OFF", reason)) != SQLITE_OK)
        return fail(rc, OpenResult::failed);
    std::vector<std::string> mode;
    rc = textRows(db_, "PRAGMA journal_mode=WAL", mode, reason);
    if (isRefusedWrite(rc)) return OpenResult::readOnly;
    if (rc != SQLITE_OK) return fail(rc, isDamage(rc) ? OpenResult::unusable : OpenResult::failed);
    if (mode.empty() || mode[0] != "wal") {
        // Commits stay atomic with a rollback journal, so this is no reason to lose progress.
        warn("prefs store: " + path_ + " cannot use a write-ahead log; using journal mode " +
                     (mode.empty() ? std::string("unknown") : mode[0]));
    }
    if ((rc = run(db_, kSynchronous, reason)) != SQLITE_OK ||
        (empty && (rc = run(db_, kSchema, reason)) != SQLITE_OK)) {
        if (isRefusedWrite(rc)) return OpenResult::readOnly;
        return fail(rc, isDamage(rc) ? OpenResult::unusable : OpenResult::failed);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!prepareStatements()) return fail(SQLITE_ERROR, OpenResult::failed);
    return OpenResult::ok;
}

// The open file's contents, page for page, become an in-memory store that takes the changes of
// this run. The file is only read.
bool PrefsStore::copyIntoMemory(std::string& error) {
    sqlite3* memory = nullptr;
    long long pageSize = 0;
    int rc = intQuery(db_, "PRAGMA page_size", pageSize, error);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A backup into memory needs the source's page size, and an empty database still takes one.
    if (rc == SQLITE_OK) rc = run(memory, ("PRAGMA page_size=" + std::to_string(pageSize)).c_str(), error);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(memory);
            error = sqlite3_errmsg(memory);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
            if (rc != SQLITE_OK) error = sqlite3_errstr(rc);
        }
    }
    closeDb();
    db_ = memory;
    if (rc == SQLITE_OK) rc = run(db_, kSchema, error); // an empty file has no table yet
    if (rc == SQLITE_OK && prepareStatements()) return true;
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    closeDb();
    return false;
}

void PrefsStore::openMemory() {
    closeDb();
    persistent_ = false;
    std::string error;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        run(db_, kSchema, error) != SQLITE_OK || !prepareStatements()) {
        warn("prefs store: cannot even keep preferences in memory (" +
                     std::string(db_ ? sqlite3_errmsg(db_) : "out of memory") +
                     "); every read gives its default");
        closeDb();
    }
}

bool PrefsStore::prepareStatements() {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&get_, "SELECT value FROM prefs WHERE key = ?1"},
        {&put_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                "excluded.value"},
        {&clear_, "DELETE FROM prefs"},
        {&list_, "SELECT key, value FROM prefs ORDER BY key"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Entry& e : entries) {
        if (sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.statement, nullptr) !=
            SQLITE_OK) {
            return false;
        }
    }
    return true;
}

void PrefsStore::closeDb() {
    for (sqlite3_stmt** statement : {&get_, &put_, &clear_, &list_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::warnWrite(std::string_view what) const {
    warn("prefs store: could not " + std::string(what) + " in " + path_ + " (" +
                 (db_ ? sqlite3_errmsg(db_) : "no store") + ")");
}

bool PrefsStore::exec(sqlite3_stmt* statement) {
    if (!statement) return false;
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        warnWrite(std::string("run \"") + sqlite3_sql(statement) + "\"");
    }
    finish(statement);
    return rc == SQLITE_DONE;
}

bool PrefsStore::upsert(std::string_view key, int value) {
    if (!put_) return false;
    bindKey(put_, 1, key);
    sqlite3_bind_int(put_, 2, value);
    const int rc = sqlite3_step(put_);
    if (rc != SQLITE_DONE) warnWrite("save \"" + std::string(key) + "\"");
    finish(put_);
    return rc == SQLITE_DONE;
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    if (!get_) return defaultValue;
    bindKey(get_, 1, key);
    int result = defaultValue;
    const int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        if (sqlite3_column_type(get_, 0) == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            result = int(v);
        } else {
            warn("prefs store: \"" + std::string(key) + "\" in " + path_ +
                         " is not a 32-bit integer; using " + std::to_string(defaultValue));
        }
    } else if (rc != SQLITE_DONE) {
        warn("prefs store: could not read \"" + std::string(key) + "\" from " + path_ + " (" +
                     sqlite3_errmsg(db_) + "); using " + std::to_string(defaultValue));
    }
    finish(get_);
    return result;
}

void PrefsStore::setInt(std::string_view key, int value) {
    upsert(key, value);
}

bool PrefsStore::hasKey(std::string_view key) const {
    if (!get_) return false;
    bindKey(get_, 1, key);
    const int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        warn("prefs store: could not read \"" + std::string(key) + "\" from " + path_ + " (" +
                     sqlite3_errmsg(db_) + ")");
    }
    finish(get_);
    return rc == SQLITE_ROW;
}

void PrefsStore::deleteAll() {
    exec(clear_);
}

bool PrefsStore::setMany(std::span<const std::pair<std::string, int>> values) {
    if (values.empty()) return true;
    if (!exec(begin_)) return false;
    bool written = true;
    for (const auto& [key, value] : values) {
        if (!(written = upsert(key, value))) break;
    }
    // SQLite may already have rolled back (disk full); a failed COMMIT (busy lock) leaves it open.
    if (written && exec(commit_)) return true;
    if (!sqlite3_get_autocommit(db_)) exec(rollback_);
    return false;
}

std::vector<std::pair<std::string, int>> PrefsStore::all() const {
    std::vector<std::pair<std::string, int>> result;
    if (!list_) return result;
    int rc;
    while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(list_, 0));
        std::string key(text ? text : "", size_t(sqlite3_column_bytes(list_, 0)));
        const sqlite3_int64 v = sqlite3_column_int64(list_, 1);
        if (sqlite3_column_type(list_, 1) == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
            result.emplace_back(std::move(key), int(v));
        } else {
            warn("prefs store: \"" + key + "\" in " + path_ +
                         " is not a 32-bit integer; leaving it out");
        }
    }
    if (rc != SQLITE_DONE) {
        warn("prefs store: could not list " + path_ + " (" + std::string(sqlite3_errmsg(db_)) + ")");
    }
    finish(list_);
    return result;
}

} // namespace engine
