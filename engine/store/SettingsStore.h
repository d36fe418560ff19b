#pragma once
// The game's persistent integers under case-sensitive string keys, in one SQLite database.
// Reads come from a map loaded at open; every write goes through to disk before it returns, so a
// killed process loses nothing. The store never throws and never crashes on a bad file: a
// database it cannot use is moved aside and a fresh one started, and if no file can be created at
// all the store lives in memory for the session. Main thread only.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace jobsite {

class SettingsStore {
public:
    // Opens or creates the database at dbPath, creating its parent directory. An unusable file
    // is renamed to "<dbPath>.corrupt-<unix seconds>" (with its -wal and -shm files) and logged.
    // Never returns null.
    static std::unique_ptr<SettingsStore> open(const std::string& dbPath);
    // A store that keeps nothing on disk.
    static std::unique_ptr<SettingsStore> openInMemory();

private:
    struct Database;
    struct Key {
        explicit Key() = default;
    };

public:
    // Only open and openInMemory can call this.
    SettingsStore(Key, std::string path, std::unique_ptr<Database> db);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored value, or fallback when the key is absent.
    int getInt(const std::string& key, int fallback = 0) const;
    bool hasKey(const std::string& key) const;

    // Visible to every later read at once and durable on disk when the call returns. A failed
    // write is logged (once per kind of failure) and the value still holds for this session.
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Folds the write-ahead log into the database file; cheap when there is nothing to fold.
    void save();

    // False when the store fell back to memory (or was opened that way).
    bool isPersistent() const { return db_ != nullptr; }
    // The database file; empty for an in-memory store.
    const std::string& path() const { return path_; }

private:
    // Logs the first failure of each kind; what names the key or the file.
    void reportFailure(int code, const std::string& what);

    std::string path_;
    std::unique_ptr<Database> db_;
    std::unordered_map<std::string, int> values_;
    std::set<int> reportedFailures_; // SQLite result codes already logged
};

} // namespace jobsite
