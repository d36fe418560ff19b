// The truck rides the town's elevator up in the shipped "Levels" scene, driven by the keys
// and the on-screen call control as a player would.
#include "tests/support/RunJobsite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace jobsite::game::test {
namespace {

nlohmann::json dumpOf(const std::string& line) {
    return nlohmann::json::parse(line.substr(std::string("dump: ").size()));
}

TEST(ElevatorRideScriptTest, TheTruckRidesUpAndDrivesOffAtTheTop) {
    RunResult run = runScript("world/scripts/elevator_ride.txt");
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> road;
    std::vector<nlohmann::json> dumps;
    for (const std::string& l : run.lines) {
        if (l.rfind("dump: ", 0) == 0) {
            dumps.push_back(dumpOf(l));
        } else if (l.rfind("store: ", 0) == 0 || l == "log: here" ||
                   l.rfind("log: Asansor", 0) == 0 || l == "log: Asansör çıktı") {
            if (road.empty() || road.back() != l) {
                road.push_back(l); // one "here" for each of the truck's colliders
            }
        }
    }
    const std::vector<std::string> expected{"log: here", "log: Asansor çalışmaya başladı",
                                            "store: asansorcikiyor=1", "log: Asansör çıktı",
                                            "store: asansorcikiyor=0"};
    EXPECT_EQ(road, expected);
    ASSERT_EQ(dumps.size(), 6u);
    EXPECT_FALSE(dumps[0]["active"]) << "the outer door stands open at the bottom";
    EXPECT_TRUE(dumps[1]["active"]) << "the truck on the platform lights the call control";
    EXPECT_TRUE(dumps[2]["active"]) << "riding: the outer door shut";
    EXPECT_FALSE(dumps[3]["active"]) << "at the top the inner door opens";
    EXPECT_GE(dumps[4]["position"][1].get<float>(), 6.0f);
    // Off the platform and into the upper yard, standing on its deck.
    const nlohmann::json& truck = dumps[5]["position"];
    EXPECT_NEAR(truck[1].get<float>(), 6.0f, 0.2f);
    EXPECT_LT(truck[2].get<float>(), -75.0f);
}

} // namespace
} // namespace jobsite::game::test
