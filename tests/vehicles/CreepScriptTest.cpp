// Machines left standing stay where they were left: the shipped game, headless, parks each and
// dumps it twice a minute apart.
#include "tests/support/RunJobsite.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace jobsite::game::test {
namespace {

struct Position {
    double x = NAN, y = NAN, z = NAN;
};

// Each dumped path's positions, in the order dumped.
std::map<std::string, std::vector<Position>> positionsOf(const RunResult& run) {
    std::map<std::string, std::vector<Position>> out;
    for (const std::string& l : run.lines) {
        if (l.rfind("dump: ", 0) != 0) {
            continue;
        }
        size_t p = l.find("\"path\":\"") + 8;
        std::string path = l.substr(p, l.find('"', p) - p);
        Position at;
        size_t q = l.find("\"position\":[");
        if (q != std::string::npos) {
            std::sscanf(l.c_str() + q + 12, "%lf,%lf,%lf", &at.x, &at.y, &at.z);
        }
        out[path].push_back(at);
    }
    return out;
}

TEST(CreepScriptTest, WhatIsLeftStandingMovesUnderAMillimetreInAMinute) {
    const struct {
        const char* script;
        std::vector<std::string> paths;
    } cases[] = {
        {"rig_on_hand_brake.txt", {"/Truck", "/Flatbed"}},
        {"trailer_left_standing.txt", {"/Flatbed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                           ("jobsite-creep-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        const std::string script =
            std::string(JOBSITE_CONTENT_DIR) + "/../tests/vehicles/scripts/" + c.script;
        const RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--scene",
                                          "Yard", "--data-dir", data.string(), "--script", script});
        std::filesystem::remove_all(data);
        ASSERT_EQ(run.exitCode, 0);
        auto positions = positionsOf(run);
        for (const std::string& path : c.paths) {
            const std::vector<Position>& at = positions[path];
            ASSERT_EQ(at.size(), 2u) << path;
            const double moved =
                std::hypot(at[1].x - at[0].x, at[1].y - at[0].y, at[1].z - at[0].z);
            EXPECT_LT(moved, 0.001) << path << " crept " << moved * 1000 << " mm";
        }
    }
}

} // namespace
} // namespace jobsite::game::test
