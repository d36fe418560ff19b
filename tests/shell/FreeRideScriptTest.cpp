// Free ride as a player's recorded session: from the home screen into the town, the truck
// driven into the garage, the loader picked, and the loader driven after the reload.
#include "tests/support/RunJobsite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite::game::test {
namespace {

bool has(const std::string& line, const std::string& fragment) {
    return line.find(fragment) != std::string::npos;
}

// The x of a dumped object's world position.
double xOf(const std::string& dumpLine) {
    const std::string key = "\"position\":[";
    auto at = dumpLine.find(key);
    return at == std::string::npos ? 0 : std::stod(dumpLine.substr(at + key.size()));
}

TEST(FreeRideScriptTest, TheTruckDrivesIntoTheGarageAndTheLoaderComesBack) {
    // Seed 2 draws the truck as the machine to drive.
    RunResult run = runScript("shell/scripts/free_ride_garage.txt", 2);
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> road;
    std::vector<std::string> dumps;
    for (const std::string& l : run.lines) {
        if (l.rfind("scene:", 0) == 0 || l.rfind("find:", 0) == 0 || l.rfind("store:", 0) == 0) {
            road.push_back(l);
        } else if (l.rfind("dump:", 0) == 0) {
            dumps.push_back(l);
        }
    }
    const std::vector<std::string> expected{
        "scene: Giris",    "scene: FreeRide",     "find: /Truck",
        "scene: FreeRide", "store: AracSecimi=0", "find: /Loader",
    };
    EXPECT_EQ(road, expected);
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(has(dumps[0], "\"path\":\"/Canvas/GarajMenu\",\"active\":true"));
    EXPECT_LT(xOf(dumps[1]), -121.5) << "the truck reached the garage: " << dumps[1];
    EXPECT_TRUE(has(dumps[2], "\"path\":\"/LoaderPanel\",\"active\":true"));
    // Started from its panel and driven forward, towards the garage again.
    EXPECT_LT(xOf(dumps[3]), -102) << dumps[3];
}

} // namespace
} // namespace jobsite::game::test
