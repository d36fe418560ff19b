/*
 * Plants an unusable file where the store expects its database, opens the store on it, and checks
 * that the old bytes survive under another name while a fresh database takes over. A table of
 * recipes drives one parameterised test: each recipe writes its bad file, the test snapshots the
 * bytes, opens the store, compares, then writes a value and reopens. A separate test runs two
 * recoveries back to back in one folder.
 */
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/ScratchDirectory.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace jobsite {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same seed gives the same bytes on each run, so a failure can be repeated; different seeds
// keep a database and its log from matching.
std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

struct BadFileCase {
    const char* label;
    std::function<void(const std::string& dbPath)> make;
    bool movedAside;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the case as
// raw bytes.
void PrintTo(const BadFileCase& bad, std::ostream* out) {
    *out << bad.label;
}

const std::vector<BadFileCase>& badFileCases() {
    static const std::vector<BadFileCase> cases = {
        {"RandomGarbageWithItsLog",
         [](const std::string& dbPath) {
             writeFile(dbPath, garbage(8192, 1));
             writeFile(dbPath + "-wal", garbage(4096, 2));
         },
         true},
        {"DatabaseHeaderThenGarbage",
         [](const std::string& dbPath) {
             // The length 16 takes in the literal's terminating null, which is part of SQLite's
             // header string; 16 + 8176 makes 8192 bytes in all.
             writeFile(dbPath, std::string("SQLite format 3", 16) + garbage(8176, 3));
         },
         true},
        {"TruncatedRealDatabase",
         [](const std::string& dbPath) {
             {
                 // The inner scope closes the store before the cut. The 400 keys alone come to
                 // over 42,000 characters, so halving the file loses real content.
                 auto store = SettingsStore::open(dbPath);
                 for (int i = 0; i < 400; ++i) {
                     store->setInt("key" + std::to_string(i) + std::string(100, 'x'), i);
                 }
             }
             fs::resize_file(dbPath, fs::file_size(dbPath) / 2);
         },
         true},
        {"SomeOtherProgramsDatabase",
         [](const std::string& dbPath) {
             // A sound database that SQLite opens without complaint: only the columns of its
             // settings table differ from the key and value the store uses.
             sqlite3* db = nullptr;
             sqlite3_open(dbPath.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB)", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         },
         true},
        // SQLite takes an empty file for a new database; nothing in it is worth keeping.
        {"EmptyFile", [](const std::string& dbPath) { writeFile(dbPath, ""); }, false},
    };
    return cases;
}

class StoreRecoveryTest : public testing::TestWithParam<BadFileCase> {
protected:
    std::vector<std::string> movedAsideFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            std::string name = entry.path().filename().string();
            // Companions are left out, so a database moved together with its log counts as one.
            if (name.rfind("settings.db.corrupt-", 0) == 0 && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    // Must stay declared before dbPath_, whose initializer calls it.
    ScratchDirectory dir_;
    std::string dbPath_ = dir_.file("settings.db");
};

TEST_P(StoreRecoveryTest, MovesTheBadFileAsideAndStartsFresh) {
    const BadFileCase& bad = GetParam();
    bad.make(dbPath_);
    bool wasFile = fs::is_regular_file(dbPath_);
    // Read before the store opens, because recovery renames these files.
    std::string originalBytes = wasFile ? readFile(dbPath_) : "";
    std::string originalLog = fs::exists(dbPath_ + "-wal") ? readFile(dbPath_ + "-wal") : "";

    {
        LogCapture log;
        auto store = SettingsStore::open(dbPath_);
        ASSERT_TRUE(store->isPersistent());
        EXPECT_EQ(store->getInt("key0", -1), -1);

        std::vector<std::string> aside = movedAsideFiles();
        if (!bad.movedAside) {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(log.lines().empty());
        } else {
            // Fatal on a mismatch, so aside[0] below is never read from an empty list.
            ASSERT_EQ(aside.size(), 1u);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains(dbPath_));
            EXPECT_TRUE(log.contains(aside[0]));
            if (wasFile) {
                EXPECT_TRUE(readFile(aside[0]) == originalBytes) << "the moved file was changed";
            } else {
                EXPECT_EQ(readFile(aside[0] + "/inside"), "kept");
            }
            if (!originalLog.empty()) {
                EXPECT_TRUE(readFile(aside[0] + "-wal") == originalLog)
                    << "the log was not moved with it";
            }
        }
        store->setInt("Coins", 42);
    }

    // The store above is closed by now. This second open must be silent and move nothing more,
    // which shows the replacement is a sound database.
    LogCapture log;
    auto reopened = SettingsStore::open(dbPath_);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened->getInt("Coins"), 42);
    EXPECT_EQ(movedAsideFiles().size(), bad.movedAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StoreRecoveryTest, testing::ValuesIn(badFileCases()),
                         [](const testing::TestParamInfo<BadFileCase>& info) {
                             // The label becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.label);
                         });

TEST(StoreRecovery, ASecondRecoveryInTheSameSecondKeepsBothFiles) {
    ScratchDirectory dir;
    std::string dbPath = dir.file("settings.db");
    for (unsigned round = 0; round < 2; ++round) {
        // The round number is the seed, so the two bad files differ.
        writeFile(dbPath, garbage(4096, round));
        writeFile(dbPath + "-shm", "");
        // The temporary store is destroyed at the end of this statement, so its files are closed
        // before the removals below.
        ASSERT_TRUE(SettingsStore::open(dbPath)->isPersistent());
        fs::remove(dbPath + "-wal");
        fs::remove(dbPath + "-shm");
    }
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        // The comparison adds 1 for a match and 0 otherwise.
        aside += entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0 &&
                 !entry.path().string().ends_with("-shm");
    }
    EXPECT_EQ(aside, 2);
}

} // namespace
} // namespace jobsite
