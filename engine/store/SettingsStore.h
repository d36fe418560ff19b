#pragma once
// The game's persistent integers under case-sensitive string keys, in one SQLite database.
// Reads come from a map loaded at open; a write goes through to disk before it returns when it
// can, so a killed process loses nothing. The store never throws and never crashes on a bad
// file, and it never gives up the player's save for a passing trouble:
// - only a file SQLite calls damaged or not a database (or one that is not ours at all) is moved
//   aside and a fresh one started;
// - a file it cannot write (a read-only folder, a lock held by another copy, no descriptors
//   left) is read if it can be, and the writes it refuses are kept, in order, and tried again
//   each frame until they land; a lost connection is tried again about once a second;
// - nothing here waits on a lock during play; only the last write-out at exit does, briefly.
// Main thread only.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jobsite {

class SettingsStore {
public:
    // Opens or creates the database at dbPath, creating its parent directory. A damaged file is
    // renamed to "<dbPath>.corrupt-<unix seconds>" (with its -wal and -shm files) and logged.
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
    SettingsStore(Key, std::string path);
    // Writes out what is still pending, waiting a little for a lock to go.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored value, or fallback when the key is absent.
    int getInt(const std::string& key, int fallback = 0) const;
    bool hasKey(const std::string& key) const;
    // Every key and its value, sorted by key (a recording starts from these).
    std::vector<std::pair<std::string, int>> entries() const;

    // Visible to every later read at once; durable on disk when the call returns unless the
    // file refuses it, in which case it waits in the pending list (the failure is logged once
    // per kind).
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes what is pending, then folds the write-ahead log into the database file; cheap when
    // there is nothing to do.
    void save();

    // The frame loop's call, once a frame: tries the pending writes again without waiting on a
    // lock, and the file itself about once a second when it could not be opened for writing.
    void flush();
    // Tries the file and the pending writes now, waiting up to waitMs for a lock; true when
    // nothing is left pending.
    bool flushNow(int waitMs = 0);
    // Writes (and deletes) kept because the file refused them so far.
    size_t pendingWrites() const { return pending_.size(); }

    // True while writes reach the file: false for an in-memory store, and while the file could
    // not be opened for writing (the store keeps trying).
    bool isPersistent() const;
    // The database file; empty for an in-memory store.
    const std::string& path() const { return path_; }

private:
    enum class OpKind { Set, Delete, DeleteAll };
    struct Op {
        OpKind kind;
        std::string key;
        int value = 0;
    };

    // Opens the file for writing (or, failing that, for reading), waiting up to waitMs for a
    // lock, and takes its values under the pending writes; true when it can be written.
    bool connect(int waitMs);
    // Adds an operation to the pending list, dropping earlier ones it makes pointless.
    void queue(Op op);
    // Runs every pending write in one transaction; true when they all landed.
    bool writePending();
    // Logs the first failure of each kind; what names the key or the file.
    void reportFailure(int code, const std::string& what, const std::string& why);

    std::string path_;
    std::unique_ptr<Database> db_;
    std::unordered_map<std::string, int> values_;
    std::vector<Op> pending_;
    std::chrono::steady_clock::time_point nextConnect_{};
    std::set<int> reportedFailures_; // SQLite result codes already logged
};

} // namespace jobsite
