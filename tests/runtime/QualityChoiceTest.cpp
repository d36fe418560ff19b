// The quality a player starts at: the machine's on a first start, then whatever was last
// chosen in the menu; --quality for one run only.
#include "tests/support/RunJobsite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace jobsite::game::test {
namespace {

// Compares whole lines, so "store: quality=0" is not found inside a longer line.
bool has(const RunResult& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

TEST(QualityChoice, FirstStartFitsTheMachineThenTheMenusChoiceIsKept) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::path(::testing::TempDir()) / ("jobsite-quality-" + std::to_string(getpid()));
    // Leftovers could hold a stored quality, and the first run would then not be a first start.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string pickLow = (dir / "low.txt").string();
    std::string look = (dir / "look.txt").string();
    // Reads the stored quality both before and after calling the menu's handler, so a single run
    // shows the two states.
    std::ofstream(pickLow) << "frames 2\nstore get quality\ncall "
                              "/GameManagerA#GameManagerA.dusuk\nstore get quality\n";
    std::ofstream(look) << "frames 2\nstore get quality\n";
    // Every run uses the same data folder, which is how a choice made in one reaches the next.
    // Extra arguments go after the common ones.
    auto run = [&](const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{
            "--content", JOBSITE_CONTENT_DIR, "--data-dir", dir.string(), "--scene", "Giris",
            "--size",    "320x180",           "--script",   script};
        args.insert(args.end(), extra.begin(), extra.end());
        return runJobsite(args);
    };
    // The games started below inherit this variable, which asks llvmpipe for two threads.
    setenv("LP_NUM_THREADS", "2", 1);

    RunResult first = run(pickLow);
    ASSERT_EQ(first.exitCode, 0);
    // True if a single line both begins with the prefix and contains the part; an empty part
    // accepts any line with that prefix.
    auto startsWith = [](const RunResult& r, const std::string& prefix, const std::string& part) {
        return std::any_of(r.lines.begin(), r.lines.end(), [&](const std::string& l) {
            return l.rfind(prefix, 0) == 0 && l.find(part) != std::string::npos;
        });
    };
    // Two raster threads (fewer only where the machine has one CPU) start at Medium.
    if (startsWith(first, "log: Window: OpenGL", "llvmpipe")) {
        EXPECT_TRUE(startsWith(first, "log: Quality: Medium for llvmpipe", " on 2 threads") ||
                    startsWith(first, "log: Quality: Low for llvmpipe", " on 1 thread"));
    }
    EXPECT_TRUE(has(first, "store: quality absent")) << "the machine's choice is not stored";
    EXPECT_TRUE(has(first, "store: quality=0")) << "the menu's choice is";

    // The level given here differs from the stored 0, so a run that saved it would be noticed.
    RunResult again = run(look, {"--quality", "3"});
    EXPECT_TRUE(has(again, "store: quality=0")) << "--quality holds for its run only";

    RunResult later = run(look);
    EXPECT_TRUE(has(later, "store: quality=0"));
    // The earlier runs left 0 in the store, so no line about choosing a quality may appear.
    EXPECT_FALSE(startsWith(later, "log: Quality:", "")) << "a stored choice is not chosen again";
    unsetenv("LP_NUM_THREADS");
    fs::remove_all(dir);
}

} // namespace
} // namespace jobsite::game::test
