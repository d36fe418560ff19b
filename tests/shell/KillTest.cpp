// The game killed (SIGKILL) at random moments of a session that plays, delivers, completes and
// earns: every value a finished step wrote is still in the store, and the store opens as it is.
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/ScratchDirectory.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace jobsite::game::test {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kScript = std::string(JOBSITE_FIXTURES_DIR) + "/../shell/scripts/kill_steps.txt";

// The "store: KEY=VALUE" lines a run printed before it ended or was killed, in order.
using Writes = std::vector<std::pair<std::string, int>>;

struct Session {
    Writes writes;
    bool killed = false;
    int exitCode = -1;
};

void collect(const std::string& text, Writes& out) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            return;
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        auto eq = line.find('=');
        if (line.rfind("store: ", 0) == 0 && eq != std::string::npos) {
            out.emplace_back(line.substr(7, eq - 7), std::stoi(line.substr(eq + 1)));
        }
    }
}

// Runs the script against dataDir; kills the game after `killAfter` unless it ends first.
Session play(const std::string& dataDir, Clock::duration killAfter) {
    Session run;
    int out[2];
    if (pipe(out) != 0) {
        return run;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(JOBSITE_BINARY, JOBSITE_BINARY, "--headless", "--content", JOBSITE_CONTENT_DIR,
              "--script", kScript.c_str(), "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    Clock::time_point deadline = Clock::now() + killAfter;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) {
            kill(pid, SIGKILL);
            run.killed = true;
            break;
        }
        char buffer[4096];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    // What was printed before the kill was written before it was printed.
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    collect(text, run.writes);
    return run;
}

TEST(KillTest, NothingAFinishedStepWroteIsLostToAKill) {
    ScratchDirectory scratch;
    // A whole run first: the values each key takes, in order, and how long it takes.
    // The quickest of three, so a whole run timed on a busy moment doesn't leave the later
    // runs finishing before their kill.
    Session whole;
    Clock::duration length = Clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        Clock::time_point begin = Clock::now();
        whole = play(scratch.file("whole" + std::to_string(i)), std::chrono::minutes(2));
        length = std::min(length, Clock::now() - begin);
        ASSERT_EQ(whole.exitCode, 0);
        ASSERT_FALSE(whole.killed);
    }
    std::map<std::string, std::vector<int>> sequence;
    for (auto& [key, value] : whole.writes) {
        sequence[key].push_back(value);
    }
    ASSERT_EQ(sequence["Level2durumu"], std::vector<int>{1});
    ASSERT_EQ(sequence["Coins"], (std::vector<int>{100, 140}));

    constexpr int kRuns = 200;
    std::mutex lock;
    int next = 0, lostWrites = 0, storesThatDidNotOpen = 0, killedRuns = 0;
    std::vector<std::string> failures;
    auto worker = [&](unsigned seed) {
        std::mt19937 random(seed);
        while (true) {
            int index = 0;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (next == kRuns) {
                    return;
                }
                index = next++;
            }
            std::string dataDir = scratch.file("run" + std::to_string(index));
            Clock::duration whole;
            {
                std::lock_guard<std::mutex> guard(lock);
                whole = length;
            }
            auto killAfter = std::chrono::duration_cast<Clock::duration>(
                whole * std::uniform_real_distribution<double>(0.0, 0.95)(random));
            const Clock::time_point began = Clock::now();
            Session run = play(dataDir, killAfter);
            if (!run.killed) {
                // The machine got quicker than when the whole run was timed: aim the later
                // kills inside the quicker run, so they still land mid-way.
                std::lock_guard<std::mutex> guard(lock);
                length = std::min(length, Clock::now() - began);
            }

            LogCapture log;
            auto store = SettingsStore::open(dataDir + "/settings.db");
            bool opened = store->isPersistent() && !log.contains("unusable");
            // The last value printed for each key, or one the script writes after it.
            std::map<std::string, size_t> lastSeen;
            for (auto& [key, value] : run.writes) {
                auto& values = sequence[key];
                lastSeen[key] = static_cast<size_t>(std::find(values.begin(), values.end(), value) -
                                                    values.begin());
            }
            int lost = 0;
            std::string detail;
            for (auto& [key, at] : lastSeen) {
                auto& values = sequence[key];
                int stored = store->getInt(key, -1);
                if (std::find(values.begin() + static_cast<long>(at), values.end(), stored) ==
                    values.end()) {
                    ++lost;
                    detail += " " + key + "=" + std::to_string(stored) + " (printed " +
                              std::to_string(values[std::min(at, values.size() - 1)]) + ")";
                }
            }
            std::lock_guard<std::mutex> guard(lock);
            killedRuns += run.killed ? 1 : 0;
            lostWrites += lost;
            storesThatDidNotOpen += opened ? 0 : 1;
            if (lost > 0 || !opened) {
                failures.push_back("run " + std::to_string(index) + ":" + detail +
                                   (opened ? "" : " store did not open"));
            }
            std::error_code ec;
            std::filesystem::remove_all(dataDir, ec);
        }
    };
    std::thread a(worker, 1u), b(worker, 2u);
    a.join();
    b.join();

    EXPECT_EQ(lostWrites, 0);
    EXPECT_EQ(storesThatDidNotOpen, 0);
    for (const std::string& f : failures) {
        ADD_FAILURE() << f;
    }
    // Runs must really be cut short, or the test shows nothing; runs quicker than the whole one
    // (it may have met a busy machine) end before their kill.
    EXPECT_GT(killedRuns, kRuns / 2);
    std::printf("kill test: %d runs, %d killed, %d lost writes, %d stores that did not open\n",
                kRuns, killedRuns, lostWrites, storesThatDidNotOpen);
}

} // namespace
} // namespace jobsite::game::test
