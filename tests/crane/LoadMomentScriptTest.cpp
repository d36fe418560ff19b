// The yard's crane truck as a player works it, through the automation script beside this
// file: a lift within the load chart on set outriggers keeps the indicator green and the truck
// level; one far over it with the outriggers up turns it red with its tone and tips the truck.
#include "tests/support/RunJobsite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace jobsite::game::test {
namespace {

using nlohmann::json;

// How far (degrees, either way) a dumped rotation's angle is from level.
float tilt(const json& dump, int axis) {
    const float a = dump["rotation"][axis].get<float>();
    return std::min(a, 360 - a);
}

TEST(LoadMomentScriptTest, WithinTheChartOnOutriggersStaysLevelOverItOnWheelsTips) {
    std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / ("jobsite-lmi-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string script =
        std::string(JOBSITE_CONTENT_DIR) + "/../tests/crane/scripts/load_moment_lifts.txt";
    RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--data-dir",
                                data.string(), "--script", script});
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0);

    std::vector<json> indicator, truck, wheel, tone;
    for (const std::string& line : run.lines) {
        ASSERT_EQ(line.find("Exception"), std::string::npos) << line;
        if (line.rfind("dump: ", 0) != 0) {
            continue;
        }
        json d = json::parse(line.substr(6));
        const json& c = d["components"];
        if (c.contains("LoadMomentIndicator")) {
            indicator.push_back(c["LoadMomentIndicator"]);
        } else if (c.contains("WheelCollider")) {
            wheel.push_back(c["WheelCollider"]);
        } else if (c.contains("AudioSource")) {
            tone.push_back(c["AudioSource"]);
        } else if (d["path"] == "/CraneTruck") {
            truck.push_back(d);
        }
    }
    ASSERT_EQ(indicator.size(), 3u);
    ASSERT_EQ(truck.size(), 9u);
    ASSERT_EQ(wheel.size(), 8u);
    ASSERT_EQ(tone.size(), 1u);

    EXPECT_EQ(indicator[0]["load"], 250) << "nothing on the hook yet but the hook block";
    EXPECT_EQ(indicator[0]["level"], "Green");

    const json& within = indicator[1];
    EXPECT_EQ(within["load"], 2550); // the block and the hook block
    EXPECT_TRUE(within["outriggersSet"].get<bool>());
    EXPECT_NEAR(within["radius"].get<float>(), 8.0f, 0.2f);
    EXPECT_EQ(within["sector"], "front");
    EXPECT_NEAR(within["percent"].get<float>(), 38, 3) << within.dump();
    EXPECT_EQ(within["level"], "Green");
    EXPECT_LT(tilt(truck[0], 0), 0.5f);
    EXPECT_LT(tilt(truck[0], 2), 0.5f) << "level on its outriggers";

    const json& over = indicator[2];
    EXPECT_EQ(over["load"], 2550);
    EXPECT_EQ(over["sector"], "side");
    EXPECT_FALSE(over["outriggersSet"].get<bool>());
    EXPECT_GT(over["radius"].get<float>(), 20);
    EXPECT_GT(over["percent"].get<float>(), 150) << over.dump();
    EXPECT_EQ(over["level"], "Red");
    EXPECT_TRUE(tone[0]["isPlaying"].get<bool>()) << "the warning tone sounds";

    float mostRoll = 0;
    bool farWheelUp = false;
    for (std::size_t i = 1; i < truck.size(); ++i) {
        mostRoll = std::max(mostRoll, tilt(truck[i], 2));
        farWheelUp |= !wheel[i - 1]["isGrounded"].get<bool>();
    }
    EXPECT_GT(mostRoll, 10) << "the truck tips toward the load";
    EXPECT_TRUE(farWheelUp) << "its wheels on the far side leave the ground";
}

} // namespace
} // namespace jobsite::game::test
