// The level skip as a player does it, in the shipped game: the jobsite binary runs the
// automation script of tests/ads/scripts headless with a fresh data directory.
#include "tests/support/RunJobsite.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace jobsite::game::test {
namespace {

// Compares whole lines, so "store: Skip=1" is not satisfied by a longer line such as "store:
// Skip=10".
bool has(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

TEST(SkipScriptTest, SkipWithLevelsOneToSevenOpenStartsLevelEight) {
    // The process id keeps test processes that run side by side out of each other's data. Clearing
    // the folder first matters because ids are reused, and stored progress left from an earlier
    // run would change what the script sees.
    std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / ("jobsite-skip-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::string script =
        std::string(JOBSITE_CONTENT_DIR) + "/../tests/ads/scripts/skip_to_level_eight.txt";
    RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                data.string(), "--script", script});
    // Removed before the assertions, because a failing ASSERT_EQ returns at once and would leave
    // the folder behind.
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> seen;
    for (const std::string& l : run.lines) {
        // Log lines are dropped. A dump that holds "active":true shrinks to the fixed text "dump:
        // active", so such dumps can be counted whatever else they hold; other lines pass
        // unchanged.
        if (l.rfind("log: ", 0) != 0) {
            seen.push_back(l.rfind("dump:", 0) == 0 &&
                                   l.find("\"active\":true") != std::string::npos
                               ? "dump: active"
                               : l);
        }
    }
    EXPECT_TRUE(has(seen, "store: Skip=1")) << "the press marks the skip";
    EXPECT_TRUE(has(seen, "find: /HouseAds/Screen/Close")) << "the video is on screen";
    EXPECT_TRUE(has(seen, "scene: Levels"));
    EXPECT_TRUE(has(seen, "store: Skip=0"));
    EXPECT_TRUE(has(seen, "store: Level8durumu=1"));
    EXPECT_TRUE(has(seen, "store: LevelAc=8"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "dump: active"), 2) << "skip button, level 8";
}

TEST(SkipScriptTest, ABadAdsPolicyStopsTheScriptWithItsReason) {
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("jobsite-ads-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string script = (dir / "bad.txt").string();
    {
        std::ofstream out(script);
        out << "ads fill=7\nstore get Coins\n";
    }
    RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                (dir / "data").string(), "--script", script});
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 2);
    ASSERT_FALSE(run.lines.empty());
    // The reason must be in the last line printed. back() on an empty list is undefined, hence the
    // ASSERT above.
    EXPECT_NE(run.lines.back().find("'fill=7' is not a policy"), std::string::npos)
        << run.lines.back();
}

} // namespace
} // namespace jobsite::game::test
