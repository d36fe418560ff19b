/*
 * Tests the static Settings front, which sends its calls to one current store: a database after
 * openAt, or memory after close or useInMemory. The tests switch between these and check that
 * values stay with the store they were written to. That current store is shared by the whole
 * process, so each test has to leave it closed.
 */
#include "engine/store/Settings.h"

#include "tests/store/ScratchDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace jobsite {
namespace {

class SettingsTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the database is closed by the time dir_
    // deletes its files.
    void TearDown() override { Settings::close(); }

    ScratchDirectory dir_;
};

TEST_F(SettingsTest, WorksInMemoryBeforeAnyOpen) {
    // Gives the unopened state whatever ran earlier in this process.
    Settings::close();
    EXPECT_FALSE(Settings::store().isPersistent());
    EXPECT_EQ(Settings::getInt("Coins", 4), 4);
    Settings::setInt("Coins", 10);
    Settings::save();
    EXPECT_EQ(Settings::getInt("Coins"), 10);
    EXPECT_TRUE(Settings::hasKey("Coins"));
    Settings::deleteKey("Coins");
    EXPECT_FALSE(Settings::hasKey("Coins"));
}

TEST_F(SettingsTest, OpenAtKeepsValuesInTheDataDirectoryAcrossCloses) {
    std::string dataDir = dir_.file("data/jobsite");
    Settings::openAt(dataDir);
    ASSERT_TRUE(Settings::store().isPersistent());
    EXPECT_EQ(Settings::store().path(), dataDir + "/settings.db");
    Settings::setInt("LevelAc", 5);
    Settings::setInt("RemoveAdsdurumu", 1);
    Settings::deleteKey("RemoveAdsdurumu");

    Settings::close();
    // The memory store in use after a close must not show the old values; this also means the 5
    // read below came from disk.
    EXPECT_FALSE(Settings::hasKey("LevelAc"));

    Settings::openAt(dataDir);
    EXPECT_EQ(Settings::getInt("LevelAc"), 5);
    EXPECT_FALSE(Settings::hasKey("RemoveAdsdurumu"));
    // Reopening the same directory while open must not trip over the old connection.
    Settings::openAt(dataDir);
    EXPECT_EQ(Settings::getInt("LevelAc"), 5);
}

TEST_F(SettingsTest, UseInMemoryLeavesTheDatabaseAlone) {
    Settings::openAt(dir_.path());
    Settings::setInt("Coins", 7);
    Settings::useInMemory();
    Settings::setInt("Coins", 99);
    // Clears only the memory store, so both this and the 99 leave the 7 in the database untouched.
    Settings::deleteAll();
    Settings::openAt(dir_.path());
    EXPECT_EQ(Settings::getInt("Coins"), 7);
}

} // namespace
} // namespace jobsite
