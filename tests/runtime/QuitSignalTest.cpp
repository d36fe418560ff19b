// A script run asked to quit by a signal stops at its next frame and shuts down as the game
// does, in a window as well as headless; it says where it stopped and exits 128 + the signal.
#include "tests/support/RunJobsite.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <poll.h>

namespace jobsite::game::test {
namespace {

struct Child {
    pid_t pid = 0;
    int out = -1;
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
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                continue;
            }
            char buffer[4096];
            ssize_t n = read(out, buffer, sizeof buffer);
            if (n <= 0) {
                return text.find(marker) != std::string::npos;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
};

Child spawnJobsite(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    Child c;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return c;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> all{JOBSITE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText(env);
    for (char** e = environ; *e; ++e) {
        envText.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    if (posix_spawn(&c.pid, JOBSITE_BINARY, &actions, nullptr, argv.data(), envp.data()) != 0) {
        c.pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    c.out = pipeEnds[0];
    return c;
}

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
        Child c = spawnJobsite(args, {"SDL_VIDEODRIVER=offscreen"});
        ASSERT_NE(c.pid, 0);
        ASSERT_TRUE(c.readUntil("store: QuitProbe=1", std::chrono::seconds(60))) << c.text;
        kill(c.pid, k.sig);
        c.readUntil("\x04never printed", std::chrono::seconds(60)); // to the end of its output
        int status = 0;
        pid_t done = 0;
        for (int i = 0; i < 100 && (done = waitpid(c.pid, &status, WNOHANG)) == 0; ++i) {
            usleep(50'000);
        }
        if (done == 0) {
            kill(c.pid, SIGKILL);
            waitpid(c.pid, &status, 0);
            ADD_FAILURE() << "still running a minute after the signal";
        }
        close(c.out);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + k.sig);
        EXPECT_NE(c.text.find("script stopped: "), std::string::npos) << c.text;
        EXPECT_EQ(c.text.find("QuitProbe=2"), std::string::npos);
        EXPECT_FALSE(fs::exists(dir / "data" / "crash.txt"));
        fs::remove_all(dir);
    }
}

} // namespace
} // namespace jobsite::game::test
