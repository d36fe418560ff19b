#pragma once
// The game's persistent integers under case-sensitive string keys, in one SQLite database.
// Reads come from a map loaded at open; a write is committed and synced to the disk before it
// returns when it can, so neither a killed process nor a power cut loses it. Writes made inside
// a group (beginGroup/endGroup, or Settings' SettingsTransaction) land together in one
// transaction or not at all. The store never throws and never crashes on a bad file, and it
// never gives up the player's save for a passing trouble:
// - only a file SQLite calls damaged or not a database twice in a row (or one that is not ours
//   at all) is moved aside and a fresh one started; a failed read is no damage;
// - a file it cannot write (a read-only folder, a lock held by another program, no descriptors
//   left) is read if it can be, and the writes it refuses are kept, in order, and tried again
//   each frame until they land; a lost connection is tried again about once a second; what is
//   still kept when the store closes goes to a side journal (<db>.unsaved) that the next open
//   writes;
// - a file that is there but cannot be read at all (held under another program's exclusive
//   lock, unreadable) is never written from values it did not see: the session runs on
//   defaults, saves nothing, and takes the file's values once it can read them;
// - links, FIFOs, devices and folders at the database's paths are refused, never opened;
// - nothing here waits on a lock during play; only the open and the last write-out do, briefly.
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
    // Opens or creates the database at dbPath (0600), creating its parent folder (0700), then
    // writes what a side journal left. A damaged file is renamed to
    // "<dbPath>.corrupt-<unix seconds>" (with its -wal and -shm files) and logged.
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
    // Writes out what is still pending, waiting a little for a lock to go; what cannot land goes
    // to the side journal.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored value, or fallback when the key is absent.
    int getInt(const std::string& key, int fallback = 0) const;
    bool hasKey(const std::string& key) const;
    // Every key and its value, sorted by key (a recording starts from these).
    std::vector<std::pair<std::string, int>> entries() const;

    // Visible to every later read at once; synced to the disk when the call returns (at the
    // group's end inside a group) unless the file refuses it, in which case it waits in the
    // pending list (the failure is logged once per kind).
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

    // Writes from here to the matching endGroup go to the file as one transaction at the
    // outermost endGroup: a player action that writes several keys lands whole or not at all.
    void beginGroup();
    void endGroup();

    // One sentence for the player while saving is failing (or was off), else "".
    std::string trouble() const;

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
    std::string journalPath() const;
    std::string journalText() const;
    // Queues what the last session's side journal kept, as one group.
    void applyJournal();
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
    int groupDepth_ = 0;
    bool unread_ = false; // the file is there but could not be read: nothing is written to it
    std::string unreadWhy_;
    std::string news_; // told to the player for a while
    std::chrono::steady_clock::time_point newsUntil_{};
};

} // namespace jobsite
