// Each player action that writes several keys (the ad-removal purchase, the skip reward, a
// level's completion, the options' key reset), with the game killed at every single write call
// it makes (strace injecting SIGKILL into the Nth pwrite64): the store holds all of the action
// or none of it, never half, and always opens.
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/store/ScratchDirectory.h"
#include "tests/support/UnderStrace.h"

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace jobsite::game::test {
namespace {

// A bound on the sweep of one action: every write call of its run, up to this many.
constexpr int kMostKills = 80;

// One row of the sweep: how to bring the action about and how to judge the store afterwards. The
// name also becomes part of file and directory names, so it must not contain a slash.
struct Action {
    const char* name;
    const char* scene;
    std::string script;
    // What the store may hold after a kill: "" when it is a whole state, else what is half.
    std::function<std::string(const SettingsStore&)> half;
    // The action happened (a run that was not killed must get there).
    std::function<bool(const SettingsStore&)> done;
};

// Counts the write calls in a strace log. When threads interleave, strace splits a call into an
// unfinished and a resumed line; only the first has the opening bracket after the name, so the
// call counts once. A missing log gives 0.
int pwriteCalls(const std::string& traceFile) {
    std::ifstream in(traceFile);
    int calls = 0;
    for (std::string line; std::getline(in, line);) {
        calls += line.find("pwrite64(") != std::string::npos ? 1 : 0;
    }
    return calls;
}

std::vector<Action> actions() {
    // An absent key reads as 0, so the checks below also accept a store in which the script has
    // not written anything yet.
    auto get = [](const SettingsStore& s, const char* key) { return s.getInt(key, 0); };
    return {
        {"ad-removal purchase", "Giris",
         "frames 2\nstore set Coins 170\n"
         "call /RemoveAdsSistemi#RemoveAdsSistemi.RemoveAdsBuyButton\nframes 2\n",
         [get](const SettingsStore& s) {
             // The script grants 170 coins and the purchase leaves 20, so a balance of 20 stands
             // for "paid". Paid without removal, or removal without payment, is a half state.
             bool paid = get(s, "Coins") == 20, removed = get(s, "RemoveAdsdurumu") == 1;
             return paid == removed
                        ? std::string()
                        : "Coins=" + std::to_string(get(s, "Coins")) +
                              " RemoveAdsdurumu=" + std::to_string(get(s, "RemoveAdsdurumu"));
         },
         [get](const SettingsStore& s) { return get(s, "RemoveAdsdurumu") == 1; }},
        {"skip reward", "Level Selects",
         "ads fill=1 delay=0.1 viewer=watch video=0.5\nstore set Level2durumu 1\n"
         "store set Level3durumu 1\nstore set LevelAc 2\nframes 2\n"
         "click /Canvas/SkipButton\nseconds 6\n",
         [get](const SettingsStore& s) {
             // Three keys belong together here. Level 4 open and LevelAc at 4 must agree, and once
             // they are set the skip must be used up: 1, 4 and Skip=1 would be half. Before the
             // reward Skip is not judged.
             bool opened = get(s, "Level4durumu") == 1, chosen = get(s, "LevelAc") == 4;
             bool spent = get(s, "Skip") == 0;
             return (opened == chosen && (!opened || spent))
                        ? std::string()
                        : "Level4durumu=" + std::to_string(get(s, "Level4durumu")) +
                              " LevelAc=" + std::to_string(get(s, "LevelAc")) +
                              " Skip=" + std::to_string(get(s, "Skip"));
         },
         [get](const SettingsStore& s) { return get(s, "Level4durumu") == 1; }},
        {"level completion", "Levels",
         "store set LevelAc 1\nscene Levels\nframes 5\nmove /Level1/Cargo1 14 1 -4\nframes 30\n",
         [get](const SettingsStore& s) {
             // Finishing level 1 ticks it and unlocks level 2; either one alone is half.
             bool unlocked = get(s, "Level2durumu") == 1, ticked = get(s, "Level1completed") == 1;
             return unlocked == ticked
                        ? std::string()
                        : "Level2durumu=" + std::to_string(get(s, "Level2durumu")) +
                              " Level1completed=" + std::to_string(get(s, "Level1completed"));
         },
         [get](const SettingsStore& s) { return get(s, "Level1completed") == 1; }},
        {"key reset", "Giris",
         "frames 2\nstore set bind.beepSound 286\nstore set bind.handBrake 287\nscene Giris\n"
         "frames 2\ncall /Options#OptionsMenu.ResetKeys\nframes 2\n",
         [](const SettingsStore& s) {
             // The script's two "store set" lines land one after the other (beepSound first);
             // the reset deletes beepSound first: only that order's half is the reset's.
             bool a = s.hasKey("bind.beepSound"), b = s.hasKey("bind.handBrake");
             // Of the four combinations only one is reported: beepSound gone while handBrake
             // remains. beepSound alone is what a kill between the script's two set lines leaves
             // behind.
             return a || !b ? std::string() : std::string("one binding reset, the other kept");
         },
         [](const SettingsStore& s) { return !s.hasKey("bind.beepSound"); }},
    };
}

TEST(ActionKillTest, EveryWriteCallOfEachActionLeavesAllOfItOrNone) {
    if (!std::filesystem::exists(kStrace)) {
        GTEST_SKIP() << "needs strace (tools/install-deps installs it)";
    }
    ScratchDirectory scratch;
    for (const Action& action : actions()) {
        SCOPED_TRACE(action.name);
        const std::string script = scratch.file(std::string(action.name) + ".txt");
        std::ofstream(script) << action.script;
        // Runs differ only in their data directory, so the Nth write should fall at about the same
        // point of the action as in the traced run. The lambda refers to locals of this loop pass,
        // which outlive the workers because they are joined before it ends.
        auto gameArgs = [&](const std::string& dataDir) {
            return std::vector<std::string>{"--headless", "--content",  JOBSITE_CONTENT_DIR,
                                            "--scene",    action.scene, "--data-dir",
                                            dataDir,      "--script",   script};
        };
        // A whole run first: its write calls, and the state it ends in.
        const std::string trace = scratch.file("trace.txt");
        const std::string wholeDir = scratch.file(std::string("whole ") + action.name);
        // strace passes on the exit status of the program it runs, so a status of 0 here means
        // that the game itself finished normally.
        int status =
            underStrace({"-f", "-qq", "-o", trace, "-e", "trace=pwrite64"}, gameArgs(wholeDir));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The traced run sets the length of the sweep, capped at kMostKills.
        const int calls = std::min(pwriteCalls(trace), kMostKills);
        ASSERT_GT(calls, 3);
        {
            // Shows that the two checks accept a complete run; otherwise a script that never
            // reached its action would leave nothing half done and the sweep would pass without
            // testing it. The block closes the store before the kills begin.
            auto whole = SettingsStore::open(wholeDir + "/settings.db");
            ASSERT_EQ(action.half(*whole), "");
            ASSERT_TRUE(action.done(*whole)) << "the script does not reach the action";
        }

        // next hands out the write numbers: each worker takes the current one and raises it in one
        // atomic step, so that no number is run twice or left out.
        std::atomic<int> next{1}, killed{0}, half{0}, unopened{0};
        std::mutex lock;
        std::vector<std::string> failures;
        auto worker = [&] {
            for (int n = next++; n <= calls; n = next++) {
                const std::string dataDir = scratch.file("kill" + std::to_string(n));
                // Every run starts with its own empty data directory and gets SIGKILL at its Nth
                // write call, which leaves the process no chance to clean up.
                int s = underStrace({"-f", "-qq", "-o", "/dev/null", "-e", "trace=pwrite64", "-e",
                                     "inject=pwrite64:signal=KILL:when=" + std::to_string(n)},
                                    gameArgs(dataDir));
                // When the traced program dies of a signal, strace ends itself with the same one,
                // so the kill is visible in its status. A run that makes fewer than N writes ends
                // normally and is not counted.
                const bool wasKilled = WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL;
                // Must exist before the store is opened, since the check below looks for a message
                // logged during opening.
                LogCapture log;
                // Opening does what the game's next start would do, including SQLite's recovery of
                // an interrupted transaction, so the state judged is the one a player would find.
                auto store = SettingsStore::open(dataDir + "/settings.db");
                std::string wrong = action.half(*store);
                bool opened = store->isPersistent() && !log.contains("unusable");
                // Closes the database before its directory is deleted.
                store.reset();
                std::error_code ec;
                // The error code form is used because an exception leaving a thread function would
                // end the whole test process.
                std::filesystem::remove_all(dataDir, ec);
                // Guards the list of failures. It is taken only after the slow work, so the game
                // runs themselves still overlap.
                std::lock_guard<std::mutex> guard(lock);
                killed += wasKilled ? 1 : 0;
                half += wrong.empty() ? 0 : 1;
                unopened += opened ? 0 : 1;
                if (!wrong.empty() || !opened) {
                    failures.push_back("killed at write " + std::to_string(n) + ": " +
                                       (wrong.empty() ? "store did not open" : wrong));
                }
            }
        };
        std::vector<std::thread> workers;
        // Three workers keep up to three games running at once.
        for (int i = 0; i < 3; ++i) {
            workers.emplace_back(worker);
        }
        for (std::thread& t : workers) {
            t.join();
        }
        // Reported from the main thread after the joins, where the SCOPED_TRACE with the action's
        // name applies; GoogleTest keeps such traces per thread.
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
        EXPECT_EQ(half, 0);
        EXPECT_EQ(unopened, 0);
        // The number of writes may vary a little between runs, so not every kill has to land, but
        // with half or fewer landing the sweep would prove little.
        EXPECT_GT(killed, calls / 2) << "the kills did not land";
        std::printf("action kill sweep: %s: %d runs, %d killed, %d half-written, %d unopened\n",
                    action.name, calls, killed.load(), half.load(), unopened.load());
    }
}

} // namespace
} // namespace jobsite::game::test
