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
    // Each stand is a pair of dumps of the path a minute apart.
    const struct {
        const char* script;
        std::vector<std::string> paths;
        std::vector<std::string> stands;
    } cases[] = {
        {"vehicles/scripts/rig_on_hand_brake.txt", {"/Truck", "/Flatbed"}, {"on the hand brake"}},
        {"vehicles/scripts/trailer_left_standing.txt", {"/Flatbed"}, {"on its legs"}},
        // 2.3 t at about 8 m, within the chart: under 1 cm in ten minutes wherever it slews.
        {"crane/scripts/crane_on_outriggers.txt",
         {"/CraneTruck", "/CraneTruck/Outriggers/FL/Beam/Rack/Pad",
          "/CraneTruck/Outriggers/BR/Beam/Rack/Pad"},
         {"boom ahead", "boom over the right", "boom over the rear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::filesystem::path data = std::filesystem::path(::testing::TempDir()) /
                                           ("jobsite-creep-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        const std::string script = std::string(JOBSITE_CONTENT_DIR) + "/../tests/" + c.script;
        const RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--scene",
                                          "Yard", "--data-dir", data.string(), "--script", script});
        std::filesystem::remove_all(data);
        ASSERT_EQ(run.exitCode, 0);
        auto positions = positionsOf(run);
        for (const std::string& path : c.paths) {
            const std::vector<Position>& at = positions[path];
            ASSERT_EQ(at.size(), 2 * c.stands.size()) << path;
            for (size_t i = 0; i < c.stands.size(); ++i) {
                const Position& from = at[2 * i];
                const Position& to = at[2 * i + 1];
                const double moved = std::hypot(to.x - from.x, to.y - from.y, to.z - from.z);
                EXPECT_LT(moved, 0.001)
                    << path << " " << c.stands[i] << " crept " << moved * 1000 << " mm";
            }
        }
    }
}

} // namespace
} // namespace jobsite::game::test
