/*
 * Tests the SQLite-backed settings store on real files: fallbacks, key identity, deletes,
 * reopening, a killed process, failed writes and paths that cannot be used. Several tests write
 * inside an inner scope so that the store closes, then open the same path again; what they read
 * then must come from disk and not from memory. Each test has its own scratch directory, so no
 * database is shared.
 */
#include "engine/store/SettingsStore.h"

#include "engine/core/Log.h"
#include "tests/store/ScratchDirectory.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace jobsite {
namespace {

class SettingsStoreTest : public testing::Test {
protected:
    // Every call makes a new store on the same file. The caller owns it, and the connection lasts
    // until the pointer is reset or leaves scope.
    std::unique_ptr<SettingsStore> open() { return SettingsStore::open(dbPath_); }

    // Must stay declared before dbPath_, whose initializer calls it. Stores local to a test are
    // closed before this member deletes the directory.
    ScratchDirectory dir_;
    std::string dbPath_ = dir_.file("settings.db");
};

TEST_F(SettingsStoreTest, ReadsBackWritesAndFallsBackForAbsentKeys) {
    auto store = open();
    ASSERT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInt("Coins"), 0);
    EXPECT_EQ(store->getInt("Coins", -5), -5);
    EXPECT_FALSE(store->hasKey("Coins"));

    store->setInt("Coins", 250);
    store->setInt("Coins", 300);
    store->setInt("Min", INT_MIN);
    store->setInt("Max", INT_MAX);
    store->setInt("Zero", 0);
    EXPECT_EQ(store->getInt("Coins", -5), 300);
    EXPECT_EQ(store->getInt("Min"), INT_MIN);
    EXPECT_EQ(store->getInt("Max"), INT_MAX);
    // A stored zero counts as present, so the fallback 9 must not replace it.
    EXPECT_TRUE(store->hasKey("Zero"));
    EXPECT_EQ(store->getInt("Zero", 9), 0);
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitiveOnDisk) {
    {
        auto store = open();
        store->setInt("Coins", 1);
        store->setInt("coins", 2);
        store->setInt("COINS", 3);
        // The trailing space is part of the key, so this is a fourth entry and not a new value for
        // "Coins".
        store->setInt("Coins ", 4);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Coins"), 1);
    EXPECT_EQ(store->getInt("coins"), 2);
    EXPECT_EQ(store->getInt("COINS"), 3);
    EXPECT_EQ(store->getInt("Coins "), 4);
    EXPECT_FALSE(store->hasKey("cOINS"));
}

TEST_F(SettingsStoreTest, DeletesReachTheDisk) {
    {
        auto store = open();
        store->setInt("sayi", 3);
        store->setInt("LevelAc", 12);
        store->deleteKey("sayi");
        // Deleting an absent key must leave the others alone; LevelAc is still 12 after the
        // reopen.
        store->deleteKey("never set");
        EXPECT_FALSE(store->hasKey("sayi"));
        EXPECT_EQ(store->getInt("sayi", 7), 7);
    }
    {
        auto store = open();
        EXPECT_FALSE(store->hasKey("sayi"));
        EXPECT_EQ(store->getInt("LevelAc"), 12);
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("LevelAc"));
        // Written after deleteAll in the same session, so clearing must not swallow later writes.
        store->setInt("Skip", 1);
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("LevelAc"));
    EXPECT_EQ(store->getInt("Skip"), 1);
}

TEST_F(SettingsStoreTest, PersistsAcrossReopenWithSavesInBetween) {
    {
        auto store = open();
        for (int level = 2; level <= 60; ++level) {
            store->setInt("Level" + std::to_string(level) + "durumu", level % 2);
            store->save();
        }
        store->setInt("AracSecimi", 3);
        store->save();
        // A second save with nothing new to write must do no harm.
        store->save();
    }
    auto store = open();
    for (int level = 2; level <= 60; ++level) {
        // Values alternate, 0 for level 2 and 1 for level 3, and the fallback of -1 tells a stored
        // 0 from a lost key.
        EXPECT_EQ(store->getInt("Level" + std::to_string(level) + "durumu", -1), level % 2)
            << level;
    }
    EXPECT_EQ(store->getInt("AracSecimi"), 3);
}

TEST_F(SettingsStoreTest, StoresKeysThatLookLikeSqlLiterally) {
    // Each key would break a query built by pasting text together, or one that treats keys as
    // patterns. The last has an explicit length of 10, which keeps the six characters after the
    // NUL; without it the string would end at "nul".
    const std::vector<std::string> keys = {
        "Robert'); DROP TABLE settings;--",
        "' OR '1'='1",
        "\"quoted\"",
        "%",
        "_",
        "?1",
        "New System",
        "",
        "Türkçe anahtar ğüşıöç",
        std::string("nul\0inside", 10),
    };
    {
        auto store = open();
        store->setInt("Coins", 99);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Numbering from 1 keeps every value different from the default 0, and two keys
            // falling together would show up as a wrong number.
            store->setInt(keys[i], static_cast<int>(i) + 1);
        }
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Coins"), 99);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i;
    }
    // "nul" would exist if a key were cut at its NUL byte, and "x" would be found if the stored
    // "%" or "_" acted as wildcards.
    EXPECT_FALSE(store->hasKey("nul"));
    EXPECT_FALSE(store->hasKey("x"));
}

// A child process writes, reports over a pipe and is killed without closing its store; the parent
// then opens the file and expects every change to be there.
TEST_F(SettingsStoreTest, WritesSurviveAKilledProcess) {
    {
        // This store is closed before the fork, since an SQLite connection must not be carried
        // into a child process.
        auto store = open();
        store->setInt("Skip", 1);
        store->setInt("Coins", 10);
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = open();
        store->setInt("LevelAc", 17);
        store->setInt("Level18durumu", 1);
        store->setInt("Coins", 20);
        store->setInt("Coins", 35);
        store->deleteKey("Skip");
        char ready = 1;
        // _exit skips the exit handlers inherited from the test process, which must run only in
        // the parent.
        if (write(pipeFds[1], &ready, 1) != 1) {
            _exit(1);
        }
        // Sleeps until the kill, so the store's destructor never runs in the child.
        for (;;) {
            pause();
        }
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 and the
    // test fail, where it would otherwise wait forever.
    close(pipeFds[1]);
    char ready = 0;
    // The byte is sent after the last change, so the kill cannot come before the writes have
    // returned.
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The child never closed its connection, so its writes are still only in the log.
    EXPECT_TRUE(std::filesystem::exists(dbPath_ + "-wal"));

    auto store = open();
    EXPECT_EQ(store->getInt("LevelAc"), 17);
    EXPECT_EQ(store->getInt("Level18durumu"), 1);
    EXPECT_EQ(store->getInt("Coins"), 35);
    EXPECT_FALSE(store->hasKey("Skip"));
}

TEST_F(SettingsStoreTest, AFailedWriteIsLoggedOnceAndHoldsForTheSession) {
    auto store = open();
    store->setInt("Coins", 1);

    // Another connection holding the write lock makes our writes fail after the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store->setInt("Coins", 2);
        store->setInt("Coins", 3);
        // The value is kept in memory even though it did not reach the disk, so the running game
        // goes on with 3.
        EXPECT_EQ(store->getInt("Coins"), 3);
        // Two writes failed but only one line may appear, so a locked database does not flood the
        // log.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("\"Coins\""));
        EXPECT_TRUE(log.contains(dbPath_));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store->setInt("Coins", 4);
    // Closes the store first, so the 4 read next comes from the file and shows that writing works
    // again once the lock is gone.
    store.reset();
    EXPECT_EQ(open()->getInt("Coins"), 4);
}

TEST_F(SettingsStoreTest, FallsBackToMemoryWhenNoFileCanBeCreated) {
    // A regular file where the directory should be: nothing can be created below it.
    std::string blocker = dir_.file("blocker");
    std::ofstream(blocker) << "x";
    std::string badPath = blocker + "/data/settings.db";

    // Capturing starts before the open, because the message is logged while opening.
    LogCapture log;
    auto store = SettingsStore::open(badPath);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(log.contains("cannot open " + badPath));
    store->setInt("Coins", 5);
    store->save();
    EXPECT_EQ(store->getInt("Coins"), 5);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
}

TEST_F(SettingsStoreTest, CreatesMissingParentDirectories) {
    std::string nested = dir_.file("a/b/c/settings.db");
    {
        auto store = SettingsStore::open(nested);
        ASSERT_TRUE(store->isPersistent());
        store->setInt("Coins", 8);
    }
    EXPECT_EQ(SettingsStore::open(nested)->getInt("Coins"), 8);
}

} // namespace
} // namespace jobsite
