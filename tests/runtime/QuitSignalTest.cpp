// A script run asked to quit by a signal stops at its next frame and shuts down as the game
// does, in a window as well as headless; it says where it stopped and exits 128 + the signal.
#include "tests/support/RunJobsite.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>

namespace jobsite::game::test {
namespace {

// All output read so far stays in text and is searched from its start on each pass, so a marker
// split over two reads is still found and the later checks see the whole output.
struct Child {
    Spawned run;
    std::string text;

    // Reads what the child prints until `marker` shows or the child closes its output.
    bool readUntil(const std::string& marker, std::chrono::seconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (text.find(marker) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            pollfd p{run.out, POLLIN, 0};
            // Zero is a timeout and a negative result an error, such as an interrupted call; both
            // go back to the deadline test, which decides whether to go on.
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            char buffer[4096];
            ssize_t n = read(run.out, buffer, sizeof buffer);
            // read gives 0 once the child has closed its output; an error ends the wait in the
            // same way.
            if (n <= 0) {
                return text.find(marker) != std::string::npos;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
};

TEST(QuitSignal, AScriptRunStopsCleanlyOnTermAndInt) {
    namespace fs = std::filesystem;
    struct Case {
        const char* label;
        bool headless;
        int sig;
    };
    for (const Case& k :
         {Case{"window, SIGTERM", false, SIGTERM}, Case{"headless, SIGINT", true, SIGINT}}) {
        SCOPED_TRACE(k.label);
        // The process id keeps test processes running side by side apart; the two cases share the
        // folder, so it is emptied before each.
        fs::path dir =
            fs::path(::testing::TempDir()) / ("jobsite-quit-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "wait.txt") << "store set QuitProbe 1\nstore get QuitProbe\n"
                                           "seconds 3600\nstore set QuitProbe 2\n";
        std::vector<std::string> args{"--content",  JOBSITE_CONTENT_DIR,
                                      "--data-dir", (dir / "data").string(),
                                      "--scene",    "Giris",
                                      "--script",   (dir / "wait.txt").string()};
        if (k.headless) {
            args.insert(args.begin(), "--headless");
        } else {
            args.insert(args.end(), {"--size", "320x240"});
        }
        Child c{spawnJobsite(args, false, {"SDL_VIDEODRIVER=offscreen"}), {}};
        ASSERT_NE(c.run.pid, 0);
        // The signal has to wait for this line: sent earlier, it could arrive during startup,
        // before the script is running.
        ASSERT_TRUE(c.readUntil("store: QuitProbe=1", std::chrono::seconds(60))) << c.text;
        kill(c.run.pid, k.sig);
        // The result is ignored on purpose: a marker that does not come makes this read until the
        // output closes or 60 seconds pass.
        c.readUntil("\x04never printed", std::chrono::seconds(60)); // to the end of its output
        int status = 0;
        pid_t done = 0;
        // WNOHANG gives 0 while the child still runs, so this polls for up to 100 * 50 ms = 5 s
        // after the output has ended.
        for (int i = 0; i < 100 && (done = waitpid(c.run.pid, &status, WNOHANG)) == 0; ++i) {
            usleep(50'000);
        }
        if (done == 0) {
            kill(c.run.pid, SIGKILL);
            // The killed child is still reaped, which also fills in status for the checks below.
            waitpid(c.run.pid, &status, 0);
            ADD_FAILURE() << "still running a minute after the signal";
        }
        close(c.run.out);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        // The exit status has a meaning only after WIFEXITED: 128 + 15 = 143 for SIGTERM, 128 + 2
        // = 130 for SIGINT.
        EXPECT_EQ(WEXITSTATUS(status), 128 + k.sig);
        EXPECT_NE(c.text.find("script stopped: "), std::string::npos) << c.text;
        EXPECT_EQ(c.text.find("QuitProbe=2"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "data" / "crash.txt"));
        fs::remove_all(dir);
    }
}

} // namespace
} // namespace jobsite::game::test
