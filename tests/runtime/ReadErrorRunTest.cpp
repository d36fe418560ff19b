// A read that fails at start (EIO injected into one pread64 of the store's, at each in turn) is
// no damage: the save is never moved aside, and the game reads it (now or on a retry).
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"
#include "tests/support/UnderStrace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace jobsite::game::test {
namespace {

TEST(ReadErrorRunTest, AFailedReadAtStartNeverMovesTheSaveAside) {
    if (!fs::exists(kStrace)) {
        GTEST_SKIP() << "needs strace (tools/install-deps installs it)";
    }
    ScratchDirectory scratch;
    const std::string base = scratch.file("base");
    const std::string seed = scratch.file("seed.txt");
    std::ofstream(seed) << "store set Coins 900\nstore set Level5durumu 1\nframes 1\n";
    ASSERT_EQ(runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", base,
                          "--script", seed})
                  .exitCode,
              0);
    const std::string get = scratch.file("get.txt");
    std::ofstream(get) << "frames 1\nstore get Coins\n";
    int movedAside = 0;
    for (int n = 1; n <= 24; ++n) {
        const std::string data = scratch.file("run" + std::to_string(n));
        fs::copy(base, data, fs::copy_options::recursive);
        underStrace(
            {"-f", "-qq", "-o", "/dev/null", "-e", "trace=pread64", "-e",
             "inject=pread64:error=EIO:when=" + std::to_string(n)},
            {"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", data, "--script", get});
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().find("corrupt") != std::string::npos) {
                ++movedAside;
                ADD_FAILURE() << "a read error at pread64 #" << n << " moved the save aside";
            }
        }
        // The save is whole afterwards: a plain start reads it.
        RunResult after = runJobsite(
            {"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir", data, "--script", get});
        EXPECT_NE(std::find(after.lines.begin(), after.lines.end(), "store: Coins=900"),
                  after.lines.end())
            << "after a read error at pread64 #" << n;
    }
    std::printf("read errors at start: 24 runs, %d saves moved aside\n", movedAside);
}

} // namespace
} // namespace jobsite::game::test
