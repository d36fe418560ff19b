#include "engine/store/SettingsStore.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <sstream>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <variant>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

// Opening at start-up may wait this long for another program's lock to go; during play nothing
// waits: a locked write (or a retried open) fails at once and is tried again later.
constexpr int kOpenBusyTimeoutMs = 1000;
// A damage verdict is asked for again after this pause: a read that failed once may pass.
constexpr auto kDamageRecheckPause = std::chrono::milliseconds(100);
// How long the player is told that changes made while the file could not be read were dropped.
constexpr auto kNewsSeconds = std::chrono::seconds(10);
// The last write-out, when the store closes, may wait this long.
constexpr int kCloseBusyTimeoutMs = 1000;
// How often a file that could not be opened for writing is tried again.
constexpr auto kReconnectInterval = std::chrono::seconds(1);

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

// Only SQLite's own verdict that the file is damaged or is no database lets it be moved aside:
// every other failure (a lock, permissions, no descriptors left, an I/O hiccup) may pass, and
// the file holds the player's progress.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A failed read inside an integrity check comes back as its text ("unable to get the page.
// error code=8458"): an I/O error, not damage.
bool mentionsIoError(const std::string& checkText) {
    constexpr std::string_view kCode = "error code=";
    for (auto at = checkText.find(kCode); at != std::string::npos;
         at = checkText.find(kCode, at + 1)) {
        int code = std::atoi(checkText.c_str() + at + kCode.size());
        if ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_NOMEM) {
            return true;
        }
    }
    return false;
}

// The database's companions that SQLite opens by itself, beside the file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool nonEmptyFileAt(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

enum class Mode { ReadWrite, ReadOnly, Immutable };

// A file: URI for the path, for opening with URI parameters.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    std::error_code ec;
    for (unsigned char c : fs::absolute(path, ec).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + query;
}

const char* storedTypeName(int type) {
    switch (type) {
    case SQLITE_FLOAT:
        return "a real number";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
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
    bool writable = false;

    sqlite3* db() const { return connection.get(); }

    // Opens, checks and loads the database; on failure returns why and leaves nothing open.
    static std::variant<std::unique_ptr<Database>, Failure>
    tryOpen(const std::string& path, Mode mode, int waitMs,
            std::unordered_map<std::string, int>& values);

private:
    std::optional<Failure> checkAndLoad(const std::string& path, Mode mode, int waitMs,
                                        std::unordered_map<std::string, int>& values);
};

std::variant<std::unique_ptr<SettingsStore::Database>, Failure>
SettingsStore::Database::tryOpen(const std::string& path, Mode mode, int waitMs,
                                 std::unordered_map<std::string, int>& values) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return Failure{SQLITE_NOTADB, "not a regular file"};
    }
    if (mode != Mode::ReadWrite && !fs::exists(status)) {
        return Failure{SQLITE_CANTOPEN, "no file to read"};
    }

    auto database = std::make_unique<Database>();
    database->writable = mode == Mode::ReadWrite;
    sqlite3* raw = nullptr;
    int rc = mode == Mode::ReadWrite
                 ? sqlite3_open_v2(
                       path.c_str(), &raw,
                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr)
             : mode == Mode::ReadOnly
                 ? sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW,
                                   nullptr)
                 // Reads the file as it stands, without the log or the locks it cannot make;
                 // only asked for when there is no log whose newer values it would miss.
                 : sqlite3_open_v2(fileUri(path, "immutable=1").c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    database->connection.reset(raw);
    if (rc != SQLITE_OK) {
        return failureOf(raw, rc);
    }
    if (auto failure = database->checkAndLoad(path, mode, waitMs, values)) {
        // Closing would delete a -wal file that may hold the player's latest writes; keep it
        // for the copy that is moved aside or read later.
        int persist = 1;
        sqlite3_file_control(database->db(), "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        values.clear();
        return *failure;
    }
    return database;
}

std::optional<Failure>
SettingsStore::Database::checkAndLoad(const std::string& path, Mode mode, int waitMs,
                                      std::unordered_map<std::string, int>& values) {
    sqlite3* db = connection.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, waitMs);
    bool write = mode == Mode::ReadWrite;

    // Checks that only read come first, so that a file we refuse is moved aside unchanged.
    std::string text;
    int rc = runOnce(db, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) {
        return failureOf(db, rc);
    }
    if (text != "ok") {
        return Failure{mentionsIoError(text) ? SQLITE_IOERR : SQLITE_CORRUPT,
                       "integrity check: " + text};
    }
    if (write && (rc = runOnce(db, kCreateTable)) != SQLITE_OK) {
        return failureOf(db, rc);
    }
    Statement select;
    auto statements = {std::pair{kSelectAll, &select}, std::pair{kUpsert, &upsert},
                       std::pair{kDeleteOne, &deleteOne}, std::pair{kDeleteAll, &deleteAll}};
    for (auto [sql, stmt] : statements) {
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        stmt->reset(prepared);
        if ((rc & 0xff) == SQLITE_ERROR) {
            // The table is there but not ours: another program's database at our path.
            return Failure{SQLITE_NOTADB,
                           std::string("not a settings database: ") + sqlite3_errmsg(db)};
        }
        if (rc != SQLITE_OK) {
            return failureOf(db, rc);
        }
        if (!write) {
            break; // a store that cannot write needs only the select
        }
    }
    if (write) {
        if ((rc = runOnce(db, "PRAGMA journal_mode=WAL", &text)) != SQLITE_OK) {
            return failureOf(db, rc);
        }
        if (text != "wal") {
            return Failure{SQLITE_CANTOPEN,
                           "cannot use a write-ahead log (journal mode " + text + ")"};
        }
        // FULL: a commit is on the disk when it returns, so what the game calls saved is.
        if ((rc = runOnce(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) {
            return failureOf(db, rc);
        }
        // SQLite may open a folder it cannot write into as read-only without a word; ask for
        // the write lock once to know. Another copy holding it is no reason to refuse.
        rc = runOnce(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            runOnce(db, "ROLLBACK");
        } else if ((rc & 0xff) == SQLITE_READONLY) {
            return failureOf(db, rc);
        }
    }

    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) {
            continue;
        }
        // Blob access keeps keys with embedded NULs whole; an empty key comes back as null.
        const void* keyBytes = sqlite3_column_blob(select.get(), 0);
        auto length = static_cast<size_t>(sqlite3_column_bytes(select.get(), 0));
        std::string key =
            keyBytes ? std::string(static_cast<const char*>(keyBytes), length) : std::string();
        int type = sqlite3_column_type(select.get(), 1);
        if (type != SQLITE_INTEGER) {
            logLine("Settings store: \"" + printableText(key) + "\" in " + path + " holds " +
                    storedTypeName(type) + ", not an integer; read as absent");
            continue;
        }
        sqlite3_int64 stored = sqlite3_column_int64(select.get(), 1);
        int value = static_cast<int>(std::clamp<sqlite3_int64>(
            stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        if (value != stored) {
            logLine("Settings store: \"" + printableText(key) + "\" in " + path + " is " +
                    std::to_string(stored) + ", beyond an int; read as " + std::to_string(value));
        }
        values[key] = value;
    }
    if (rc != SQLITE_DONE) {
        return failureOf(db, rc);
    }
    sqlite3_busy_timeout(db, 0);
    return std::nullopt;
}

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& dbPath) {
    fs::path parent = fs::path(dbPath).parent_path();
    std::string error;
    if (!parent.empty() && !makePrivateDirectory(parent.string(), error)) {
        logLine("Settings store: " + error); // the open below fails and says what that means
    }
    auto store = std::make_unique<SettingsStore>(Key(), dbPath);
    store->connect(kOpenBusyTimeoutMs);
    store->applyJournal();
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    return std::make_unique<SettingsStore>(Key(), "");
}

SettingsStore::SettingsStore(Key, std::string path)
    : path_(std::move(path)) {}

SettingsStore::~SettingsStore() {
    // The last write, the journal and their log lines may throw; a destructor that throws
    // ends the game.
    try {
        if (path_.empty()) {
            return;
        }
        const std::string journal = journalPath();
        if (pending_.empty() || flushNow(kCloseBusyTimeoutMs)) {
            if (anythingAt(journal) && privateFileTrouble(journal).empty()) {
                ::unlink(journal.c_str()); // what it held has landed
            }
            return;
        }
        std::string error;
        if (writePrivateFileAtomically(journal, journalText(), error)) {
            logLine("Settings store: " + std::to_string(pending_.size()) +
                    " change(s) could not be written to " + path_ + " before closing; kept in " +
                    journal + " for the next start");
        } else {
            logLine("Settings store: " + std::to_string(pending_.size()) +
                    " change(s) could not be written to " + path_ + " before closing, nor kept (" +
                    error + ")");
        }
    } catch (...) {
        std::fputs("Settings store: the last changes could not be written before closing\n",
                   stderr);
    }
}

std::string SettingsStore::journalPath() const {
    return path_ + ".unsaved";
}

// One line a change: "set KEY VALUE", "delete KEY" or "delete-all", the key in hex so that any
// bytes a key holds survive the round trip.
std::string SettingsStore::journalText() const {
    std::string out = "# Changes that could not be written to " + path_ +
                      " when the game closed; the next start writes them and removes this file.\n";
    auto hex = [](const std::string& key) {
        std::string h;
        for (unsigned char c : key) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            h += two;
        }
        return h.empty() ? std::string("-") : h;
    };
    for (const Op& op : pending_) {
        if (op.kind == OpKind::Set) {
            out += "set " + hex(op.key) + " " + std::to_string(op.value) + "\n";
        } else if (op.kind == OpKind::Delete) {
            out += "delete " + hex(op.key) + "\n";
        } else {
            out += "delete-all\n";
        }
    }
    return out;
}

void SettingsStore::applyJournal() {
    const std::string journal = journalPath();
    if (!anythingAt(journal) || unread_) {
        return; // an unread file's values are unknown: the journal waits for a start that reads
    }
    std::string text, error;
    if (!readRegularFile(journal, text, error)) {
        logLine("Settings store: " + error);
        return;
    }
    auto unhex = [](const std::string& h, std::string& key) {
        key.clear();
        if (h == "-") {
            return true;
        }
        if (h.size() % 2 != 0) {
            return false;
        }
        for (size_t i = 0; i < h.size(); i += 2) {
            char* end = nullptr;
            std::string two = h.substr(i, 2);
            long c = std::strtol(two.c_str(), &end, 16);
            if (*end != '\0') {
                return false;
            }
            key += static_cast<char>(c);
        }
        return true;
    };
    std::istringstream lines(text);
    std::string line;
    int applied = 0, skipped = 0;
    beginGroup();
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string verb, keyHex, key, extra;
        long long value = 0;
        words >> verb;
        bool ok = false;
        if (verb == "set" && (words >> keyHex >> value) && !(words >> extra) &&
            unhex(keyHex, key) && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            setInt(key, static_cast<int>(value));
            ok = true;
        } else if (verb == "delete" && (words >> keyHex) && !(words >> extra) &&
                   unhex(keyHex, key)) {
            deleteKey(key);
            ok = true;
        } else if (verb == "delete-all" && !(words >> extra)) {
            deleteAll();
            ok = true;
        }
        ++(ok ? applied : skipped);
    }
    endGroup();
    logLine("Settings store: " + std::to_string(applied) + " change(s) from " + journal +
            " applied" +
            (skipped ? " (" + std::to_string(skipped) + " unreadable line(s) skipped)" : ""));
    if (pending_.empty()) {
        ::unlink(journal.c_str());
    }
}

void SettingsStore::beginGroup() {
    ++groupDepth_;
}

void SettingsStore::endGroup() {
    if (groupDepth_ > 0 && --groupDepth_ == 0) {
        writePending();
    }
}

bool SettingsStore::connect(int waitMs) {
    nextConnect_ = std::chrono::steady_clock::now() + kReconnectInterval;
    // A read-only connection left open would hand its read-only shared memory to the new one.
    db_.reset();
    std::unordered_map<std::string, int> disk;

    // Links, FIFOs, devices or folders at the database's paths: SQLite would follow, block on
    // or trip over them. Nothing there is read, written or moved.
    // The file itself and its log must be plain files for any read; the others only for SQLite
    // to open it (the file alone can still be read without them).
    const std::string fileTrouble = privateFileTrouble(path_);
    const std::string logTrouble = privateFileTrouble(path_ + "-wal");
    std::string refused = fileTrouble.empty() ? logTrouble : fileTrouble;
    for (const char* suffix : kCompanions) {
        if (refused.empty()) {
            refused = privateFileTrouble(path_ + suffix);
        }
    }
    std::variant<std::unique_ptr<Database>, Failure> attempt = Failure{SQLITE_CANTOPEN, refused};
    if (refused.empty()) {
        if (!anythingAt(path_)) {
            // Created here, so that it is the player's alone (SQLite gives its companions the
            // same mode).
            std::string error;
            int fd = openPrivateFile(path_, O_RDWR | O_CREAT | O_EXCL, error);
            if (fd >= 0) {
                ::close(fd);
            }
        }
        attempt = Database::tryOpen(path_, Mode::ReadWrite, waitMs, disk);
    }
    if (auto* failure = std::get_if<Failure>(&attempt);
        failure && isDamage(failure->code) && anythingAt(path_)) {
        // Only the same verdict twice moves the player's file: a read that failed may pass.
        std::this_thread::sleep_for(kDamageRecheckPause);
        disk.clear();
        attempt = Database::tryOpen(path_, Mode::ReadWrite, waitMs, disk);
    }
    if (auto* failure = std::get_if<Failure>(&attempt);
        failure && isDamage(failure->code) && anythingAt(path_)) {
        if (auto aside = moveAside(path_)) {
            logLine("Settings store: " + path_ + " is unusable (" + failure->message +
                    "); moved it to " + *aside + " and started a fresh one");
            attempt = Database::tryOpen(path_, Mode::ReadWrite, waitMs, disk);
        } else {
            failure->message += "; could not move it aside";
        }
    }

    // The disk's values, with this session's changes not yet written laid over them.
    auto takeValues = [this](std::unordered_map<std::string, int>& fromDisk) {
        if (unread_) {
            // What this session changed was built on values it never saw (no coins, levels
            // locked); laid over the file it would undo the player's progress.
            if (!pending_.empty() || !values_.empty()) {
                news_ = "Your saved progress could be read again; what changed while it could "
                        "not be read was not saved.";
                newsUntil_ = std::chrono::steady_clock::now() + kNewsSeconds;
            }
            logLine("Settings store: " + path_ +
                    " can be read again; took its values and dropped this session's changes "
                    "made before");
            unread_ = false;
            unreadWhy_.clear();
            pending_.clear();
            values_ = std::move(fromDisk);
            return;
        }
        values_ = std::move(fromDisk);
        for (const Op& op : pending_) {
            if (op.kind == OpKind::Set) {
                values_[op.key] = op.value;
            } else if (op.kind == OpKind::Delete) {
                values_.erase(op.key);
            } else {
                values_.clear();
            }
        }
    };
    if (auto* database = std::get_if<std::unique_ptr<Database>>(&attempt)) {
        db_ = std::move(*database);
        takeValues(disk);
        if (writePending() && !reportedFailures_.empty()) {
            logLine("Settings store: " + path_ + " can be written again");
            reportedFailures_.clear();
        }
        return true;
    }

    const Failure& why = std::get<Failure>(attempt);
    if (!isDamage(why.code) && fileTrouble.empty() && logTrouble.empty()) {
        // Cannot write, but the player's progress may still be read: with its log, or the file
        // alone when there is no log to miss.
        for (Mode mode : {Mode::ReadOnly, Mode::Immutable}) {
            if ((mode == Mode::ReadOnly && !refused.empty()) ||
                (mode == Mode::Immutable && nonEmptyFileAt(path_ + "-wal"))) {
                continue;
            }
            disk.clear();
            auto readOnly =
                Database::tryOpen(path_, mode, mode == Mode::ReadOnly ? 0 : waitMs, disk);
            if (auto* database = std::get_if<std::unique_ptr<Database>>(&readOnly)) {
                db_ = std::move(*database);
                takeValues(disk);
                break;
            }
        }
    }
    if (!db_ && anythingAt(path_) && !unread_) {
        // The player's file is there but could not be read: run on defaults, and keep every
        // change of this session off the file until it can be read.
        unread_ = true;
        unreadWhy_ = why.message;
        pending_.clear();
    }
    if (reportedFailures_.insert(why.code).second) {
        logLine("Settings store: cannot open " + path_ + " for writing (" + why.message + "); " +
                (db_       ? "read what it holds; changes are kept and written once it can be"
                 : unread_ ? "could not read it either; it is kept as it is and nothing is "
                             "written to it until it can be read"
                           : "changes are kept and written once it can be"));
    }
    return false;
}

std::string SettingsStore::trouble() const {
    if (path_.empty()) {
        return {};
    }
    const std::string file = fs::path(path_).filename().string();
    if (unread_) {
        return "Saving is off: " + file + " could not be read (" + unreadWhy_ +
               "). Your saved progress is kept as it was.";
    }
    if (!pending_.empty()) {
        return "Saving is failing: " + std::to_string(pending_.size()) +
               " change(s) wait to be written to " + file + ".";
    }
    if (!news_.empty() && std::chrono::steady_clock::now() < newsUntil_) {
        return news_;
    }
    return {};
}

bool SettingsStore::isPersistent() const {
    return db_ && db_->writable;
}

std::vector<std::pair<std::string, int>> SettingsStore::entries() const {
    std::vector<std::pair<std::string, int>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end());
    return out;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    queue({OpKind::Set, key, value});
}

void SettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    queue({OpKind::Delete, key});
}

void SettingsStore::deleteAll() {
    values_.clear();
    queue({OpKind::DeleteAll, {}});
}

void SettingsStore::queue(Op op) {
    if (path_.empty() || unread_) {
        return; // nothing to write to, or nothing may be written yet
    }
    if (op.kind == OpKind::DeleteAll) {
        pending_.clear();
    } else {
        std::erase_if(pending_,
                      [&](const Op& p) { return p.kind != OpKind::DeleteAll && p.key == op.key; });
    }
    pending_.push_back(std::move(op));
    if (groupDepth_ == 0) {
        writePending();
    }
}

bool SettingsStore::writePending() {
    if (pending_.empty()) {
        return true;
    }
    if (!isPersistent()) {
        return false;
    }
    sqlite3* db = db_->db();
    auto run = [this](const Op& op) {
        sqlite3_stmt* stmt = op.kind == OpKind::Set      ? db_->upsert.get()
                             : op.kind == OpKind::Delete ? db_->deleteOne.get()
                                                         : db_->deleteAll.get();
        if (op.kind != OpKind::DeleteAll) {
            sqlite3_bind_text(stmt, 1, op.key.data(), static_cast<int>(op.key.size()),
                              SQLITE_STATIC);
        }
        if (op.kind == OpKind::Set) {
            sqlite3_bind_int(stmt, 2, op.value);
        }
        return runWrite(stmt);
    };
    // One change is its own transaction; a backlog lands whole or not at all, so the file
    // never holds a later change without an earlier one.
    bool batch = pending_.size() > 1;
    int rc = batch ? runOnce(db, "BEGIN IMMEDIATE") : SQLITE_OK;
    for (size_t i = 0; rc == SQLITE_OK && i < pending_.size(); ++i) {
        rc = run(pending_[i]);
    }
    if (rc == SQLITE_OK && batch) {
        rc = runOnce(db, "COMMIT");
    }
    if (rc != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) {
            runOnce(db, "ROLLBACK");
        }
        if ((rc & 0xff) == SQLITE_READONLY) {
            // This connection reads but will never write (SQLite may fall back to read-only
            // shared memory); a fresh one is tried once the folder allows it.
            db_->writable = false;
            nextConnect_ = std::chrono::steady_clock::now() + kReconnectInterval;
        }
        const Op& first = pending_.front();
        reportFailure(rc,
                      first.kind == OpKind::DeleteAll ? "delete every key"
                      : first.kind == OpKind::Delete ? "delete \"" + printableText(first.key) + "\""
                                                     : "write \"" + printableText(first.key) + "\"",
                      why);
        return false;
    }
    if (!reportedFailures_.empty()) {
        logLine("Settings store: " + std::to_string(pending_.size()) + " kept change(s) reached " +
                path_);
        reportedFailures_.clear();
    }
    pending_.clear();
    return true;
}

void SettingsStore::flush() {
    if (path_.empty()) {
        return;
    }
    if (groupDepth_ > 0) {
        return; // a group lands whole, when it closes
    }
    if (!isPersistent()) {
        // A store that read nothing keeps looking for the file, one with changes to write too.
        if ((!db_ || !pending_.empty()) && std::chrono::steady_clock::now() >= nextConnect_) {
            connect(0);
        }
        return;
    }
    writePending();
}

bool SettingsStore::flushNow(int waitMs) {
    if (path_.empty()) {
        return true;
    }
    if (!isPersistent()) {
        connect(waitMs);
    }
    if (isPersistent() && !pending_.empty()) {
        sqlite3_busy_timeout(db_->db(), waitMs);
        writePending();
        sqlite3_busy_timeout(db_->db(), 0);
    }
    return pending_.empty();
}

void SettingsStore::save() {
    if (!isPersistent()) {
        return;
    }
    writePending();
    int rc =
        sqlite3_wal_checkpoint_v2(db_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reportFailure(rc, "checkpoint", sqlite3_errmsg(db_->db()));
    }
}

void SettingsStore::reportFailure(int code, const std::string& what, const std::string& why) {
    if (!reportedFailures_.insert(code).second) {
        return;
    }
    logLine("Settings store: cannot " + what + " in " + path_ + " (" + why +
            "); it is kept and tried again");
}

} // namespace jobsite
