// What the store promises a player's save beyond single writes: a group lands whole, a file it
// could not read is never written from values it did not see, changes it cannot land by the
// close wait in a side journal for the next start, and strange things at its paths (links,
// FIFOs, folders) are left alone without a wait.
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/ScratchDirectory.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

// The value another connection reads from the file right now, or -1 when the key is absent.
int onDisk(const std::string& dbPath, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

mode_t modeOf(const std::string& path) {
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class StoreIntegrityTest : public testing::Test {
protected:
    ScratchDirectory dir_;
    std::string dbPath_ = dir_.file("settings.db");
};

TEST_F(StoreIntegrityTest, AGroupReachesTheFileOnlyWholeAndAtItsEnd) {
    auto store = SettingsStore::open(dbPath_);
    store->setInt("Coins", 170);
    store->beginGroup();
    store->setInt("Coins", 20);
    store->beginGroup(); // nested: only the outermost end writes
    store->setInt("RemoveAdsdurumu", 1);
    store->endGroup();
    EXPECT_EQ(store->getInt("Coins"), 20) << "reads see a group's writes at once";
    EXPECT_EQ(onDisk(dbPath_, "Coins"), 170);
    EXPECT_EQ(onDisk(dbPath_, "RemoveAdsdurumu"), -1);
    store->flush(); // the frame's retry must not land half a group either
    EXPECT_EQ(onDisk(dbPath_, "Coins"), 170);
    store->endGroup();
    EXPECT_EQ(onDisk(dbPath_, "Coins"), 20);
    EXPECT_EQ(onDisk(dbPath_, "RemoveAdsdurumu"), 1);
}

TEST_F(StoreIntegrityTest, CreatesAPrivateFolderAndFileWhateverTheUmask) {
    mode_t old = ::umask(0);
    std::string nested = dir_.file("a/b/settings.db");
    {
        auto store = SettingsStore::open(nested);
        store->setInt("Coins", 1);
    }
    ::umask(old);
    EXPECT_EQ(modeOf(dir_.file("a")), 0700u);
    EXPECT_EQ(modeOf(dir_.file("a/b")), 0700u);
    EXPECT_EQ(modeOf(nested), 0600u);
}

// Another program holds the file in exclusive locking mode with newer values in its log: the
// game must not read the older main file, and must not later write over the newer values.
TEST_F(StoreIntegrityTest, AFileHeldExclusivelyIsNeitherReadStaleNorOverwritten) {
    {
        auto store = SettingsStore::open(dbPath_);
        store->setInt("Coins", 787);
        store->save();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA wal_autocheckpoint=0; PRAGMA locking_mode=EXCLUSIVE;"
                           "UPDATE settings SET value = 900 WHERE key = 'Coins';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_GT(fs::file_size(dbPath_ + "-wal"), 0u);

    auto store = SettingsStore::open(dbPath_);
    EXPECT_NE(store->getInt("Coins"), 787) << "the main file without its log is stale";
    EXPECT_FALSE(store->isPersistent());
    EXPECT_NE(store->trouble(), "");
    store->setInt("Coins", store->getInt("Coins") + 40); // a reward on what it could see
    store->flush();

    sqlite3_close(other); // the lock goes
    EXPECT_TRUE(store->flushNow());
    EXPECT_EQ(store->getInt("Coins"), 900);
    EXPECT_EQ(onDisk(dbPath_, "Coins"), 900);
    store.reset();
    EXPECT_EQ(onDisk(dbPath_, "Coins"), 900);
}

TEST_F(StoreIntegrityTest, ChangesThatCannotLandByTheCloseWaitInAJournalForTheNextStart) {
    auto store = SettingsStore::open(dbPath_);
    store->setInt("Coins", 35);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->beginGroup();
    store->setInt("Coins", 0);
    store->setInt("RemoveAdsdurumu", 1);
    store->endGroup();
    store->deleteKey("sayi");
    EXPECT_NE(store->trouble(), "");
    {
        LogCapture log;
        store.reset();
        EXPECT_TRUE(log.contains("settings.db.unsaved")) << "the close says where they went";
    }
    const std::string journal = dbPath_ + ".unsaved";
    ASSERT_TRUE(fs::is_regular_file(journal));
    EXPECT_EQ(modeOf(journal), 0600u);
    EXPECT_FALSE(fs::exists(journal + ".new"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    auto next = SettingsStore::open(dbPath_);
    EXPECT_EQ(next->getInt("Coins"), 0);
    EXPECT_EQ(next->getInt("RemoveAdsdurumu"), 1);
    EXPECT_EQ(onDisk(dbPath_, "RemoveAdsdurumu"), 1);
    EXPECT_FALSE(fs::exists(journal)) << "a landed journal goes";
}

TEST_F(StoreIntegrityTest, AJournalWithBrokenLinesAppliesTheRest) {
    std::ofstream(dbPath_ + ".unsaved") << "# note\nset 436f696e73 12\nset zz 1\nbogus\n"
                                        << "set 4c6576656c3264757275 99999999999\ndelete-all x\n";
    LogCapture log;
    auto store = SettingsStore::open(dbPath_);
    EXPECT_EQ(store->getInt("Coins"), 12);
    EXPECT_EQ(store->entries().size(), 1u);
    EXPECT_TRUE(log.contains("4 unreadable line(s) skipped"));
}

// Things at the store's paths that are not plain files: nothing waits, nothing behind them is
// touched, nothing is moved aside, and the player is told saving is off.
TEST_F(StoreIntegrityTest, LinksFifosAndFoldersAtItsPathsAreLeftAlone) {
    struct Case {
        const char* label;
        const char* suffix; // of the path that gets the strange thing
        std::function<void(const std::string& at, const std::string& victim)> make;
    };
    const Case cases[] = {
        {"link at the file", "", [](auto& at, auto& victim) { fs::create_symlink(victim, at); }},
        {"FIFO at the file", "", [](auto& at, auto&) { ::mkfifo(at.c_str(), 0600); }},
        {"folder at the file", "", [](auto& at, auto&) { fs::create_directory(at); }},
        {"link at the log", "-wal", [](auto& at, auto& victim) { fs::create_symlink(victim, at); }},
        {"FIFO at the log", "-wal", [](auto& at, auto&) { ::mkfifo(at.c_str(), 0600); }},
        {"link at the shared memory", "-shm",
         [](auto& at, auto& victim) { fs::create_symlink(victim, at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDirectory scratch;
        const std::string db = scratch.file("settings.db");
        const std::string victim = scratch.file("victim");
        std::ofstream(victim) << "precious";
        c.make(db + c.suffix, victim);
        auto began = std::chrono::steady_clock::now();
        auto store = SettingsStore::open(db);
        store->setInt("Coins", 5);
        EXPECT_NE(store->trouble(), "");
        store.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
        std::ifstream in(victim);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "precious");
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
        }
    }
}

TEST_F(StoreIntegrityTest, TroubleIsToldWhileItLasts) {
    auto store = SettingsStore::open(dbPath_);
    EXPECT_EQ(store->trouble(), "");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("Coins", 3);
    EXPECT_NE(store->trouble().find("Saving is failing"), std::string::npos);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->flush();
    EXPECT_EQ(store->trouble(), "");
}

} // namespace
} // namespace jobsite
