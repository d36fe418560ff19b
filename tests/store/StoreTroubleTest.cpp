// A save the store cannot use for now (locked, read-only, out of descriptors) or that holds
// values of the wrong kind: the player's progress is read and kept, never moved aside, and
// the writes it refused land once the trouble goes.
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/ScratchDirectory.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

// Another program holding the write lock on the database until released (or destroyed).
class LockHolder {
public:
    // A second connection in the same process competes for locks as another program's would. The
    // open transaction is what blocks the store, so merely having the file open would not do. The
    // checks are EXPECT because GoogleTest's ASSERT macros return from the function, which a
    // constructor does not allow.
    explicit LockHolder(const std::string& dbPath) {
        EXPECT_EQ(sqlite3_open(dbPath.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    void release() {
        // A null handle means already released, so the destructor may run after an explicit
        // release without closing the connection twice.
        if (db_) {
            // The transaction changed nothing, so the rollback only gives up the lock.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
};

// GoogleTest builds a new fixture for each test, so each one starts from its own directory holding
// the same two saved values.
class StoreTroubleTest : public testing::Test {
protected:
    void SetUp() override {
        // This store is local and closes when SetUp returns. The values are then in the file, and
        // no connection of the fixture's stays open to disturb a test's own locking or opening.
        auto store = SettingsStore::open(dbPath_);
        store->setInt("Coins", 35);
        store->setInt("Level2durumu", 1);
    }

    // Paths beside the database other than its own companions: a moved-aside copy shows here.
    std::vector<std::string> strangers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            // Only names are compared, so the directory that one test creates under the -shm name
            // is not counted as a stranger.
            if (name != "settings.db" && name != "settings.db-wal" && name != "settings.db-shm") {
                found.push_back(name);
            }
        }
        return found;
    }

    // Runs `sql` on a connection of its own, as another program would.
    void exec(const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // Must stay above dbPath_: members are initialised in the order they are declared, and dbPath_
    // is built from this one.
    ScratchDirectory dir_;
    std::string dbPath_ = dir_.file("settings.db");
};

TEST_F(StoreTroubleTest, WritesRefusedByALockLandInOrderOnceItGoes) {
    auto store = SettingsStore::open(dbPath_);
    // Taken after the store has opened, so only the writes meet the lock, not the opening.
    LockHolder other(dbPath_);
    store->setInt("Level3durumu", 1);
    store->setInt("Coins", 40);
    store->setInt("Coins", 45);
    store->deleteKey("Level2durumu");
    store->flush();
    // The store answers with the newest value it was given although the database has not taken it
    // yet.
    EXPECT_EQ(store->getInt("Coins"), 45);
    EXPECT_GT(store->pendingWrites(), 0u);

    other.release();
    store->flush(); // the next frame, no further write needed
    EXPECT_EQ(store->pendingWrites(), 0u);

    // A second store has to read the database, so these checks cannot be met by what the first one
    // holds in memory.
    auto reopened = SettingsStore::open(dir_.file("settings.db"));
    EXPECT_EQ(reopened->getInt("Level3durumu"), 1);
    // Coins was set to 40 and then 45. Replayed in the wrong order, the backlog would leave 40
    // here.
    EXPECT_EQ(reopened->getInt("Coins"), 45);
    EXPECT_FALSE(reopened->hasKey("Level2durumu"));
}

TEST_F(StoreTroubleTest, ABacklogIsWrittenWholeWithDeletesInPlace) {
    auto store = SettingsStore::open(dbPath_);
    LockHolder other(dbPath_);
    store->setInt("Skip", 1);
    // The position of this delete matters. Run last, it would also remove Coins = 7; left out,
    // Skip and the Level2durumu from SetUp would survive.
    store->deleteAll();
    store->setInt("Coins", 7);
    other.release();
    store.reset(); // closing writes out the backlog

    auto reopened = SettingsStore::open(dbPath_);
    EXPECT_EQ(reopened->getInt("Coins"), 7);
    EXPECT_FALSE(reopened->hasKey("Skip"));
    EXPECT_FALSE(reopened->hasKey("Level2durumu"));
}

TEST_F(StoreTroubleTest, NoDescriptorsLeftAtOpenKeepsTheFileAndReadsItLater) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::unique_ptr<SettingsStore> store;
    {
        LogCapture log;
        store = SettingsStore::open(dbPath_);
        setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_TRUE(log.contains("cannot open " + dbPath_));
    }
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(strangers().empty()) << strangers().front();
    EXPECT_NE(store->trouble(), "");
    // Built on values it never read (no coins): written later, it would undo the save.
    store->setInt("Coins", 5);
    EXPECT_EQ(store->getInt("Coins"), 5);

    EXPECT_TRUE(store->flushNow());
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInt("Coins"), 35);
    EXPECT_EQ(SettingsStore::open(dir_.file("settings.db"))->getInt("Coins"), 35);
}

TEST_F(StoreTroubleTest, AFileThatCannotBeWrittenIsStillRead) {
    struct Case {
        const char* label;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    // A directory under this name stops SQLite from creating a file there.
    const std::string shm = dbPath_ + "-shm";
    const Case cases[] = {
        // Works for root too: SQLite cannot make its shared-memory file beside the database.
        {"no room for the shared-memory file", [&] { fs::create_directory(shm); },
         [&] { fs::remove(shm); }},
        {"a folder without write permission", [&] { chmod(dir_.path().c_str(), 0555); },
         [&] { chmod(dir_.path().c_str(), 0755); }},
    };
    // The cases share one database, so each has to leave Coins at 35 for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The skip looks for the word "permission" in the label, so rewording that label changes
        // which case root leaves out.
        if (geteuid() == 0 && std::string(c.label).find("permission") != std::string::npos) {
            continue; // root writes anyway
        }
        // In place before the open, so the store meets the trouble while opening and not only at
        // its first write.
        c.block();
        auto store = SettingsStore::open(dbPath_);
        EXPECT_EQ(store->getInt("Coins"), 35);
        EXPECT_EQ(store->getInt("Level2durumu"), 1);
        EXPECT_FALSE(store->isPersistent());
        store->setInt("Coins", 36);
        EXPECT_EQ(store->getInt("Coins"), 36);
        EXPECT_FALSE(store->flushNow());
        c.unblock();
        EXPECT_TRUE(strangers().empty()) << strangers().front();

        EXPECT_TRUE(store->flushNow());
        EXPECT_EQ(SettingsStore::open(dbPath_)->getInt("Coins"), 36);
        // Written out when the store is destroyed at the end of this pass, which comes before the
        // next case blocks the file.
        store->setInt("Coins", 35);
    }
}

TEST_F(StoreTroubleTest, ValuesOtherThanAnIntAreNamedNotMisread) {
    // Inserted while no store is open, so the store below meets these rows when it first reads the
    // file.
    exec("INSERT INTO settings VALUES ('Name', 'Ayse'), ('Speed', 2.5), ('Raw', x'0102'),"
         " ('Big', 5000000000), ('Low', -5000000000), ('Digits', '12')");
    LogCapture log;
    auto store = SettingsStore::open(dbPath_);
    for (const char* key : {"Name", "Speed", "Raw"}) {
        // A value of the wrong kind counts as absent, and the log names both the key and the file.
        EXPECT_FALSE(store->hasKey(key)) << key;
        EXPECT_TRUE(log.contains(std::string("\"") + key + "\" in " + dbPath_)) << key;
    }
    EXPECT_TRUE(log.contains("\"Name\" in " + dbPath_ + " holds text, not an integer"));
    // Out-of-range integers are clamped to the nearest int. Keeping just the low 32 bits of
    // 5000000000 would give 705032704, a believable but wrong number.
    EXPECT_EQ(store->getInt("Big"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getInt("Low"), std::numeric_limits<int>::min());
    EXPECT_TRUE(log.contains("\"Big\" in " + dbPath_ + " is 5000000000, beyond an int"));
    EXPECT_EQ(store->getInt("Digits"), 12); // the column's integer affinity made it a number
    // The bad rows do not keep the good ones from being read.
    EXPECT_EQ(store->getInt("Coins"), 35);
}

} // namespace
} // namespace jobsite
