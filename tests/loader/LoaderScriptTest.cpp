// The loader worked as a player would in the shipped yard: the jobsite binary, headless, on a
// recorded session that scoops a box, carries it across the yard and drops it in the bin.
#include "tests/support/RunJobsite.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace jobsite::game::test {
namespace {

using Position = std::array<double, 3>;

// World positions of the dumps of `path`, in order.
std::vector<Position> positionsOf(const RunResult& run, const std::string& path) {
    const std::regex position(R"("position":\[([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\])");
    std::vector<Position> out;
    for (const std::string& l : run.lines) {
        if (l.rfind("dump: {\"path\":\"" + path + "\"", 0) != 0) {
            continue;
        }
        std::smatch m;
        if (std::regex_search(l, m, position)) {
            out.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3])});
        }
    }
    return out;
}

double groundDistance(const Position& a, const Position& b) {
    return std::hypot(a[0] - b[0], a[2] - b[2]);
}

TEST(LoaderScriptTest, ScoopsABoxCarriesItAcrossTheYardAndDropsItInTheBin) {
    const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                       ("jobsite-loader-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string script =
        std::string(JOBSITE_CONTENT_DIR) + "/../tests/loader/scripts/loader_scoop_to_bin.txt";
    const RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                      data.string(), "--script", script});
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0);

    const std::vector<Position> box = positionsOf(run, "/LooseCargo/Box0");
    ASSERT_EQ(box.size(), 4u);
    const Position start = box[0], scooped = box[1], atBin = box[2], dropped = box[3];
    EXPECT_GT(scooped[1], 1.5) << "lifted in the raised bucket";
    EXPECT_GT(atBin[1], 1.5) << "still in the bucket at the bin";
    EXPECT_GT(groundDistance(scooped, atBin), 10) << "carried at least 10 m";

    // The engine runs, pitched up from its idle by the speed.
    const std::regex engine(
        R"("isPlaying":true.*"pitch":([0-9.e]+)|"pitch":([0-9.e]+).*"isPlaying":true)");
    int engineDumps = 0;
    for (const std::string& l : run.lines) {
        std::smatch m;
        if (l.rfind("dump: {\"path\":\"/Loader/EngineSound\"", 0) == 0) {
            ++engineDumps;
            ASSERT_TRUE(std::regex_search(l, m, engine)) << l;
            const double pitch = std::stod(m[1].matched ? m[1].str() : m[2].str());
            EXPECT_GT(pitch, 0.3);
            EXPECT_LE(pitch, 0.62);
        }
    }
    EXPECT_EQ(engineDumps, 1);

    // The bin's inside: 3.4 m square round (33, -33.6), walls 1 m high.
    EXPECT_NEAR(dropped[0], 33, 1.7);
    EXPECT_NEAR(dropped[2], -33.6, 1.7);
    EXPECT_LT(dropped[1], 0.9) << "down on the bin's floor";
    EXPECT_GT(groundDistance(start, dropped), 10);
}

} // namespace
} // namespace jobsite::game::test
