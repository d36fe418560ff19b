// Where a script's screenshots may land, through the real binary in an offscreen window: a
// recording given to --replay writes only plain names under <data>/replays/; a --script keeps
// its paths but never writes over the game's own files; and after a window replay the player is
// told that nothing is saved, and nothing is.
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace jobsite::game::test {
namespace {

// Reads the saved coins straight from the database file, without the game's own store code. The
// result is -1 when the file, the table or the row is missing, which callers can tell from a real
// balance of 0 or more.
int storedCoins(const std::string& dataDir) {
    sqlite3* db = nullptr;
    int value = -1;
    // Read-only mode without the create flag means that looking at the store cannot bring a
    // missing file into being.
    if (sqlite3_open_v2((dataDir + "/settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'Coins'", -1, &stmt,
                           nullptr);
        // If the prepare failed, stmt is still null; stepping it then returns an error code, not a
        // row, and finalizing null does nothing.
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            value = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
    }
    // SQLite can hand back a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return value;
}

// Plays a window replay until it hands over, changes the coins as the player, then quits as a
// window manager would (SIGTERM). Returns everything it printed.
std::string replayInAWindow(const std::string& dataDir, const std::string& recording) {
    Spawned child = spawnJobsite({"--content", JOBSITE_CONTENT_DIR, "--data-dir", dataDir, "--size",
                                  "320x180", "--replay", recording},
                                 true);
    std::string text;
    bool over = false;
    // Reading goes on after the signal until the pipe ends, so that messages printed during
    // shut-down are kept and the child cannot block on a full pipe.
    while (child.out >= 0) {
        pollfd p{child.out, POLLIN, 0};
        // A minute without output, or a poll error, ends the wait.
        if (poll(&p, 1, 60000) <= 0) {
            break;
        }
        char buffer[4096];
        ssize_t n = read(child.out, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
        // The search covers the whole text so far because the marker may be split between two
        // reads; the flag makes sure that SIGTERM is sent once.
        if (!over && text.find("replay: over") != std::string::npos) {
            over = true;
            kill(child.pid, SIGTERM);
        }
    }
    // A child that never reported the end of the replay may still be running, and the waitpid
    // below would then hang. Until it is reaped its process id cannot be reused, so the signal
    // cannot hit another process.
    if (!over && child.pid > 0) {
        kill(child.pid, SIGKILL);
    }
    if (child.out >= 0) {
        close(child.out);
    }
    int status = 0;
    if (child.pid > 0) {
        waitpid(child.pid, &status, 0);
    }
    return text;
}

TEST(ReplayPathTest, AReplaysScreenshotsGoOnlyToPlainNamesUnderReplays) {
    ScratchDirectory scratch;
    const std::string data = scratch.file("data");
    // A short plain run creates the store, so that there is a saved balance to compare with later.
    ASSERT_EQ(runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", data,
                          "--frames", "2"})
                  .exitCode,
              0);
    const int coinsBefore = storedCoins(data);
    ASSERT_GE(coinsBefore, 0);
    const std::string outside = scratch.file("outside.png");
    const std::string recording = scratch.file("run.rec");
    // The coins are set both in the prelude (7) and in the body (9), so a write from either part
    // would show in the store. Of the five screenshot targets, two are absolute paths, one climbs
    // out with "../", one is the bare "..", and the last is a plain name.
    std::ofstream(recording) << "# jobsite recording\n# scene Showroom\nseed 1\n"
                             << "store set Coins 7\n# begin\nframes 2\n"
                             << "screenshot " << data << "/settings.db\n"
                             << "screenshot ../settings.db\n"
                             << "screenshot " << outside << "\n"
                             << "screenshot ..\n"
                             << "screenshot shot.png\n"
                             << "store set Coins 9\nframes 2\n";
    std::string printed = replayInAWindow(data, recording);
    ASSERT_NE(printed.find("replay: over"), std::string::npos) << printed;
    EXPECT_NE(printed.find("nothing from here on is saved"), std::string::npos);
    size_t refusals = 0;
    // Restarting one character past the last hit counts the occurrences in the whole output,
    // several on one line included.
    for (size_t at = printed.find("refused"); at != std::string::npos;
         at = printed.find("refused", at + 1)) {
        ++refusals;
    }
    // Four of the five targets are refused; shot.png is the one that gets through.
    EXPECT_EQ(refusals, 4u) << printed;
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::is_regular_file(data + "/replays/shot.png"));
    EXPECT_EQ(storedCoins(data), coinsBefore) << "the replay or its hand-over wrote the save";
    EXPECT_EQ(printed.find("unusable"), std::string::npos) << printed;
}

TEST(ReplayPathTest, AScriptKeepsItsPathsButNeverNamesTheGamesOwnFiles) {
    ScratchDirectory scratch;
    const std::string data = scratch.file("data");
    ASSERT_EQ(runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", data,
                          "--frames", "2"})
                  .exitCode,
              0);
    const int coins = storedCoins(data);
    const std::string link = scratch.file("innocent.png");
    // The link has a harmless name outside the data directory but leads to the store, so comparing
    // the path's text is not enough to catch it; the "/../data/" row likewise spells the same file
    // in another way.
    fs::create_symlink(data + "/settings.db", link);
    struct Case {
        std::string target;
        bool written;
    };
    const Case cases[] = {
        {scratch.file("elsewhere.png"), true},
        {data + "/settings.db", false},
        {data + "/settings.db-wal", false},
        {data + "/jobsite.log", false},
        {data + "/jobsite.lock", false},
        {data + "/../data/settings.db", false},
        {link, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string script = scratch.file("shot.txt");
        std::ofstream(script) << "frames 2\nscreenshot " << c.target << "\n";
        RunResult run = runJobsite({"--content", JOBSITE_CONTENT_DIR, "--data-dir", data, "--size",
                                    "320x180", "--scene", "Showroom", "--script", script});
        // A refused target ends the run with exit code 2, so a script's author sees the failure,
        // whereas a replay carries on past it.
        EXPECT_EQ(run.exitCode, c.written ? 0 : 2);
        if (c.written) {
            EXPECT_TRUE(fs::is_regular_file(c.target));
        }
        // Checked after the permitted case too. A database overwritten by an image would no longer
        // answer the query and would read as -1.
        EXPECT_EQ(storedCoins(data), coins);
    }
}

} // namespace
} // namespace jobsite::game::test
