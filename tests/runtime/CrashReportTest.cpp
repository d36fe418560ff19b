// The game crashed on purpose, as a player's machine would see it: the binary dies of its
// signal, leaves a report in the data folder, says where, keeps the store, and the next start
// tells of the crash.
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace jobsite::game::test {
namespace {

// A file that cannot be opened gives an empty string, so a missing report shows up as failed
// searches in the test.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Looks for the fragment anywhere within a line, so prefixes added to the output do not matter.
bool anyLineHas(const RunResult& run, const std::string& fragment) {
    for (const std::string& l : run.lines) {
        if (l.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string writeScript(const ScratchDirectory& dir, const std::string& name,
                        const std::string& text) {
    std::string path = dir.file(name);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // another process is told to read it.
    std::ofstream(path) << text;
    return path;
}

TEST(CrashReportTest, EachWayOfDyingLeavesAReportAndTheNextStartSaysSo) {
    struct Case {
        const char* how;
        int signal;
        const char* cause;
    };
    const Case cases[] = {
        {"signal", SIGSEGV, "cause: SIGSEGV"},
        {"abort", SIGABRT, "cause: SIGABRT"},
        {"throw", SIGABRT, "cause: uncaught exception: a crash asked for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ScratchDirectory data;
        ScratchDirectory scripts;
        const std::string report = data.file("crash.txt");
        std::string crashing = writeScript(scripts, "crash.txt", "store set Coins 77\nframes 3\n");
        RunResult crashed =
            runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", data.path(),
                        "--scene", "Level Selects", "--script", crashing, "--debug-crash", c.how},
                       true);
        // It dies of the signal, or a sanitizer that had the signal first exits on it.
        EXPECT_TRUE(crashed.signal == c.signal || crashed.exitCode > 0)
            << crashed.signal << " " << crashed.exitCode;
        EXPECT_TRUE(anyLineHas(crashed, "report written to " + report));

        std::string text = readAll(report);
        EXPECT_NE(text.find("version: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        EXPECT_NE(text.find("scene: Level Selects"), std::string::npos) << text;
        EXPECT_NE(text.find("  crashing on purpose (" + std::string(c.how) + ")"),
                  std::string::npos)
            << text;
        // Named frames of our own code, whatever the optimiser inlined (a package's -O2 folds
        // the crash report's own functions away).
        EXPECT_NE(text.find("(_ZN7jobsite"), std::string::npos) << "no backtrace in\n" << text;

        std::string reading = writeScript(scripts, "read.txt", "store get Coins\n");
        RunResult next = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                     data.path(), "--script", reading});
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_TRUE(anyLineHas(next, "store: Coins=77")) << "the store lost a write";
        EXPECT_TRUE(anyLineHas(next, "log: The last run crashed; its report is " + data.path() +
                                         "/crash-"));
        EXPECT_FALSE(std::filesystem::exists(report)) << "the report is told of only once";

        RunResult third = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                      data.path(), "--script", reading});
        EXPECT_FALSE(anyLineHas(third, "The last run crashed"));
    }
}

TEST(CrashReportTest, AnUnknownWayOfCrashingIsRefused) {
    RunResult run = runJobsite({"--headless", "--debug-crash", "gently"}, true);
    // Exit code 2 marks a rejected argument, as opposed to a crash.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(anyLineHas(run, "--debug-crash takes signal, abort or throw"));
}

} // namespace
} // namespace jobsite::game::test
