#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <utility>
#include <variant>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

// Another copy of the game holding the write lock is the only contention we expect; a write
// waits this long before it counts as failed, so the frame never stalls for longer.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS settings("
                                     "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"
                                     " WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert = "INSERT INTO settings(key, value) VALUES(?1, ?2)"
                                " ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct Failure {
    int code;
    std::string message;
};

Failure failureOf(sqlite3* db, int rc) {
    return {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

bool isLockContention(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs a statement that returns at most one row we care about; the first column's text, if any,
// goes to firstText.
int runOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        if (firstText) {
            const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Steps a write statement to completion and readies it for the next call. Keys are bound as
// SQLITE_STATIC, so the bindings are cleared before the caller's string can go away.
int runWrite(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool anythingAt(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the database and its companions out of the way; returns the new name of the database,
// or nothing when the path could not be cleared for a fresh one.
std::optional<std::string> moveAside(const std::string& dbPath) {
    std::string base = dbPath + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string target = base;
    for (int n = 1; anythingAt(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    if (anythingAt(dbPath)) {
        fs::rename(dbPath, target, ec);
        if (ec) {
            return std::nullopt;
        }
    }
    // A stale log left beside a fresh database would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string companion = dbPath + suffix;
        if (!anythingAt(companion)) {
            continue;
        }
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            fs::remove_all(companion, ec);
            if (ec) {
                return std::nullopt;
            }
        }
    }
    return target;
}

} // namespace

struct SettingsStore::Database {
    // Declared first so that it is closed after the statements are finalized.
    Connection connection;
    Statement upsert;
    Statement deleteOne;
    Statement deleteAll;

    sqlite3* db() const { return connection.get(); }

    // Opens, checks and loads the database; on failure returns why and leaves nothing open.
    static std::variant<std::unique_ptr<Database>, Failure>
    tryOpen(const std::string& path, std::unordered_map<std::string, int>& values);

private:
    std::optional<Failure> checkAndLoad(std::unordered_map<std::string, int>& values);
};

std::variant<std::unique_ptr<SettingsStore::Database>, Failure>
SettingsStore::Database::tryOpen(const std::string& path,
                                 std::unordered_map<std::string, int>& values) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return Failure{SQLITE_CANTOPEN, "not a regular file"};
    }

    auto database = std::make_unique<Database>();
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->connection.reset(raw);
    if (rc != SQLITE_OK) {
        return failureOf(raw, rc);
    }
    if (auto failure = database->checkAndLoad(values)) {
        // Closing would delete a -wal file that may hold the player's latest writes; keep it
        // for the copy that is moved aside.
        int persist = 1;
        sqlite3_file_control(database->db(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        values.clear();
        return *failure;
    }
    return database;
}

std::optional<Failure>
SettingsStore::Database::checkAndLoad(std::unordered_map<std::string, int>& values) {
    sqlite3* db = connection.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Checks that only read come first, so that a file we refuse is moved aside unchanged.
    std::string text;
    int rc = runOnce(db, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) {
        return failureOf(db, rc);
    }
    if (text != "ok") {
        return Failure{SQLITE_CORRUPT, "integrity check: " + text};
    }
    if ((rc = runOnce(db, kCreateTable)) != SQLITE_OK) {
        return failureOf(db, rc);
    }
    Statement select;
    for (auto [sql, stmt] :
         {std::pair{kSelectAll, &select}, std::pair{kUpsert, &upsert},
          std::pair{kDeleteOne, &deleteOne}, std::pair{kDeleteAll, &deleteAll}}) {
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        stmt->reset(prepared);
        if (rc != SQLITE_OK) {
            return failureOf(db, rc);
        }
    }
    if ((rc = runOnce(db, "PRAGMA journal_mode=WAL", &text)) != SQLITE_OK) {
        return failureOf(db, rc);
    }
    if (text != "wal") {
        return Failure{SQLITE_CANTOPEN, "cannot use a write-ahead log (journal mode " + text + ")"};
    }
    if ((rc = runOnce(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        return failureOf(db, rc);
    }

    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) {
            continue;
        }
        // Blob access keeps keys with embedded NULs whole; an empty key comes back as null.
        const void* key = sqlite3_column_blob(select.get(), 0);
        auto length = static_cast<size_t>(sqlite3_column_bytes(select.get(), 0));
        values[key ? std::string(static_cast<const char*>(key), length) : std::string()] =
            sqlite3_column_int(select.get(), 1);
    }
    if (rc != SQLITE_DONE) {
        return failureOf(db, rc);
    }
    return std::nullopt;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& dbPath) {
    fs::path parent = fs::path(dbPath).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec); // a failure shows up as the open failing
    }

    std::unordered_map<std::string, int> values;
    auto attempt = Database::tryOpen(dbPath, values);
    if (auto* failure = std::get_if<Failure>(&attempt);
        failure && !isLockContention(failure->code) && anythingAt(dbPath)) {
        if (auto aside = moveAside(dbPath)) {
            logLine("Settings store: " + dbPath + " is unusable (" + failure->message +
                    "); moved it to " + *aside + " and started a fresh one");
            attempt = Database::tryOpen(dbPath, values);
        } else {
            failure->message += "; could not move it aside";
        }
    }

    if (auto* database = std::get_if<std::unique_ptr<Database>>(&attempt)) {
        auto store = std::make_unique<SettingsStore>(Key(), dbPath, std::move(*database));
        store->values_ = std::move(values);
        return store;
    }
    logLine("Settings store: cannot open " + dbPath + " (" + std::get<Failure>(attempt).message +
            "); settings are kept in memory for this session");
    return openInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    return std::make_unique<SettingsStore>(Key(), "", nullptr);
}

SettingsStore::SettingsStore(Key, std::string path, std::unique_ptr<Database> db)
    : path_(std::move(path))
    , db_(std::move(db)) {}

SettingsStore::~SettingsStore() = default;

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    if (!db_) {
        return;
    }
    sqlite3_stmt* stmt = db_->upsert.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, value);
    if (int rc = runWrite(stmt); rc != SQLITE_OK) {
        reportFailure(rc, "write \"" + key + "\"");
    }
}

void SettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    if (!db_) {
        return;
    }
    sqlite3_stmt* stmt = db_->deleteOne.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (int rc = runWrite(stmt); rc != SQLITE_OK) {
        reportFailure(rc, "delete \"" + key + "\"");
    }
}

void SettingsStore::deleteAll() {
    values_.clear();
    if (!db_) {
        return;
    }
    if (int rc = runWrite(db_->deleteAll.get()); rc != SQLITE_OK) {
        reportFailure(rc, "delete every key");
    }
}

void SettingsStore::save() {
    if (!db_) {
        return;
    }
    int rc =
        sqlite3_wal_checkpoint_v2(db_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reportFailure(rc, "checkpoint");
    }
}

void SettingsStore::reportFailure(int code, const std::string& what) {
    if (!reportedFailures_.insert(code).second) {
        return;
    }
    logLine("Settings store: cannot " + what + " in " + path_ + " (" + sqlite3_errmsg(db_->db()) +
            "); values set in this session still hold");
}

} // namespace jobsite
