// The real binary against a data folder someone has tampered with: a link, a FIFO or a folder at
// each path the game opens there, a lock left by another user, a folder it may not write, a
// umask of 000. Nothing waits, nothing behind a link is touched, nothing a player saved is lost,
// and what cannot be used is said.
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace jobsite::game::test {
namespace {

constexpr const char* kVictimText = "precious, not the game's";

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& l : lines) {
        if (l.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Outcome {
    bool hung = false;
    int exitCode = -1;
    int signal = 0;
    std::vector<std::string> lines; // stdout and stderr
};

// The binary with a deadline: a start that waits on a FIFO is killed and reported as hung.
// `asNobody` runs it as an unprivileged user (root opens anything, which would hide the cases).
Outcome runWithDeadline(std::vector<std::string> args, bool asNobody = false,
                        std::chrono::seconds deadline = std::chrono::seconds(60)) {
    std::vector<std::string> env;
    if (asNobody) {
        std::vector<std::string> wrapped{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                         "--clear-groups", JOBSITE_BINARY};
        wrapped.insert(wrapped.end(), args.begin(), args.end());
        args = wrapped;
    }
    Outcome out;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> all = asNobody ? args : std::vector<std::string>{JOBSITE_BINARY};
    if (!asNobody) {
        all.insert(all.end(), args.begin(), args.end());
    }
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return out;
    }
    std::string text;
    auto until = std::chrono::steady_clock::now() + deadline;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        pollfd p{pipeFds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) {
            out.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        out.lines.push_back(l);
    }
    return out;
}

std::string joined(const Outcome& o) {
    std::string all;
    for (const std::string& l : o.lines) {
        all += "\n  " + l;
    }
    return all;
}

std::vector<std::string> playArgs(const std::string& dataDir, const std::string& script) {
    return {"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", dataDir,
            "--script",   script};
}

// A data folder where an earlier run saved coins, with a script that reads and writes them.
struct Folder {
    ScratchDirectory scratch;
    std::string data = scratch.file("data");
    std::string victim = scratch.file("victim");
    std::string script = scratch.file("play.txt");

    Folder() {
        fs::create_directory(data);
        std::ofstream(victim) << kVictimText;
        std::ofstream(script) << "frames 2\nstore get Coins\nstore set Coins 41\nframes 2\n";
    }
    // Opens the folder and the script to the unprivileged user of the runs.
    void shareWithNobody() const {
        for (const std::string& p : {scratch.path(), data}) {
            ::chmod(p.c_str(), 0755);
        }
        ::chmod(script.c_str(), 0644);
    }
    bool victimIntact() const { return readAll(victim) == kVictimText; }
};

TEST(DataFolderTest, StrangeThingsAtEachPathAreRefusedNeverWaitedOnAndNeverFollowed) {
    enum class Kind { Link, Fifo, Folder };
    enum class Then { Refuses, Runs, Crashes };
    struct Case {
        const char* file;
        Kind kind;
        Then then;
        const char* said; // a line of the run that says what was refused
    };
    const Case cases[] = {
        {"jobsite.lock", Kind::Link, Then::Refuses, "cannot lock its data folder"},
        {"jobsite.lock", Kind::Fifo, Then::Refuses, "is a FIFO"},
        {"jobsite.lock", Kind::Folder, Then::Refuses, "is a folder"},
        {"jobsite.log", Kind::Link, Then::Runs, "no log file this run"},
        {"jobsite.log", Kind::Fifo, Then::Runs, "no log file this run"},
        {"jobsite.log", Kind::Folder, Then::Runs, "no log file this run"},
        {"settings.db", Kind::Link, Then::Runs, "is a symbolic link"},
        {"settings.db", Kind::Fifo, Then::Runs, "is a FIFO"},
        {"settings.db", Kind::Folder, Then::Runs, "is a folder"},
        {"settings.db-wal", Kind::Link, Then::Runs, "settings.db-wal is a symbolic link"},
        {"settings.db-wal", Kind::Fifo, Then::Runs, "settings.db-wal is a FIFO"},
        {"settings.db-shm", Kind::Link, Then::Runs, "settings.db-shm is a symbolic link"},
        {"settings.db-shm", Kind::Fifo, Then::Runs, "settings.db-shm is a FIFO"},
        {"crash.txt", Kind::Link, Then::Crashes, "no report could be written"},
        {"crash.txt", Kind::Fifo, Then::Crashes, "no report could be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(c.kind == Kind::Link   ? " as a link"
                                          : c.kind == Kind::Fifo ? " as a FIFO"
                                                                 : " as a folder"));
        Folder f;
        const std::string at = f.data + "/" + c.file;
        if (c.kind == Kind::Link) {
            fs::create_symlink(f.victim, at);
        } else if (c.kind == Kind::Fifo) {
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        } else {
            fs::create_directory(at);
        }
        std::vector<std::string> args = playArgs(f.data, f.script);
        if (c.then == Then::Crashes) {
            args.insert(args.end(), {"--debug-crash", "signal"});
        }
        Outcome run = runWithDeadline(args);
        ASSERT_FALSE(run.hung) << "waited on " << at << joined(run);
        EXPECT_TRUE(f.victimIntact()) << "wrote through the link at " << at;
        EXPECT_TRUE(anyLineHas(run.lines, c.said)) << joined(run);
        if (c.then == Then::Refuses) {
            EXPECT_EQ(run.exitCode, 1) << joined(run);
            EXPECT_FALSE(fs::exists(f.data + "/settings.db")) << "it ran without the lock";
        } else if (c.then == Then::Runs) {
            EXPECT_EQ(run.exitCode, 0) << joined(run);
        } else {
            // A sanitizer build reports the fault and exits instead of dying of it.
            EXPECT_TRUE(run.signal == SIGSEGV || run.exitCode > 0) << joined(run);
        }
        for (const auto& entry : fs::directory_iterator(f.data)) {
            EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << "moved aside " << entry.path();
        }
        struct stat st = {};
        EXPECT_EQ(::lstat(at.c_str(), &st), 0) << "the strange thing itself is left where it was";
    }
}

// Saving that fails is said on screen, in the strip at the top, and what could not be written
// by the quit is kept for the next start.
TEST(DataFolderTest, ThePlayerIsToldOnScreenWhenSavingFails) {
    Folder f;
    ASSERT_EQ(::mkfifo((f.data + "/settings.db-wal").c_str(), 0600), 0);
    std::ofstream(f.script) << "store set Coins 5\nseconds 2\ndump /SaveNotice/Strip/Text\n";
    Outcome run = runWithDeadline(playArgs(f.data, f.script));
    ASSERT_EQ(run.exitCode, 0) << joined(run);
    EXPECT_TRUE(anyLineHas(run.lines, "\"text\":\"Saving is failing: ")) << joined(run);
    EXPECT_TRUE(anyLineHas(run.lines, "kept in " + f.data + "/settings.db.unsaved")) << joined(run);
}

TEST(DataFolderTest, RecordingsThatAreFifosAreRefusedAtOnce) {
    Folder f;
    const std::string fifo = f.scratch.file("recording");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Outcome replay = runWithDeadline({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                      f.data, "--replay", fifo, "--frames", "2"});
    ASSERT_FALSE(replay.hung) << joined(replay);
    EXPECT_TRUE(anyLineHas(replay.lines, "is not a recording")) << joined(replay);
    Outcome record = runWithDeadline({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                      f.data, "--record", fifo, "--frames", "2"});
    ASSERT_FALSE(record.hung) << joined(record);
    EXPECT_TRUE(anyLineHas(record.lines, "record: cannot write")) << joined(record);
    EXPECT_NE(record.exitCode, 0);
}

TEST(DataFolderTest, UnderAUmaskOfZeroTheFolderAndItsFilesArePrivate) {
    ScratchDirectory scratch;
    const std::string data = scratch.file("fresh/jobsite");
    mode_t old = ::umask(0);
    std::ofstream(scratch.file("s.txt")) << "store set Coins 3\nframes 1\n";
    Outcome run = runWithDeadline(playArgs(data, scratch.file("s.txt")));
    ::umask(old);
    ASSERT_EQ(run.exitCode, 0) << joined(run);
    auto mode = [](const std::string& p) {
        struct stat st = {};
        return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000u;
    };
    EXPECT_EQ(mode(data), 0700u);
    for (const char* name : {"settings.db", "settings.db-wal", "jobsite.log", "jobsite.lock"}) {
        if (fs::exists(data + "/" + name)) {
            EXPECT_EQ(mode(data + "/" + name), 0600u) << name;
        }
    }
    EXPECT_EQ(mode(data + "/settings.db"), 0600u);
}

// As another user than the files' owner: a lock file it may not open stops the start; a folder
// it may not write is read, its save kept as it was, and the player told that saving fails.
TEST(DataFolderTest, ALockOfAnotherUserStopsTheStartAndAFolderThatCannotBeWrittenIsRead) {
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "needs root to play another user";
    }
    {
        Folder f;
        f.shareWithNobody();
        std::ofstream(f.data + "/jobsite.lock") << "1\n";
        ::chmod((f.data + "/jobsite.lock").c_str(), 0600); // root's own
        Outcome run = runWithDeadline(playArgs(f.data, f.script), true);
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.exitCode, 1) << joined(run);
        EXPECT_TRUE(anyLineHas(run.lines, "cannot lock its data folder")) << joined(run);
        EXPECT_FALSE(fs::exists(f.data + "/settings.db"));
    }
    {
        Folder f;
        f.shareWithNobody();
        // An earlier run of root's saved 900 coins; the folder and everything in it are root's.
        std::ofstream(f.scratch.file("seed.txt")) << "store set Coins 900\nframes 1\n";
        ASSERT_EQ(runWithDeadline(playArgs(f.data, f.scratch.file("seed.txt"))).exitCode, 0);
        for (const auto& entry : fs::directory_iterator(f.data)) {
            ::chmod(entry.path().c_str(), 0644);
        }
        Outcome run = runWithDeadline(playArgs(f.data, f.script), true);
        ASSERT_FALSE(run.hung);
        EXPECT_EQ(run.exitCode, 0) << joined(run);
        EXPECT_TRUE(anyLineHas(run.lines, "store: Coins=900")) << joined(run);
        EXPECT_TRUE(anyLineHas(run.lines, "cannot")) << joined(run);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((f.data + "/settings.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'Coins'", -1, &stmt,
                           nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(stmt, 0), 900);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

} // namespace
} // namespace jobsite::game::test
