// The yard's flatbed towed by the shipped game: the jobsite binary, headless, runs the recorded
// tow (couple, about 30 m through a right turn, stop, uncouple, drive off) and its dumps must
// show the trailer coupled, following and left standing.
#include "tests/support/RunJobsite.h"

#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace jobsite::game::test {
namespace {

struct Dump {
    std::string path;
    glm::vec3 position{0};
    float yaw = 0; // degrees, the object's world Euler y
    std::string line;
};

// The three numbers of the first `"key":[a,b,c]` in the line.
glm::vec3 vectorOf(const std::string& line, const std::string& key) {
    glm::vec3 v{NAN, NAN, NAN};
    size_t at = line.find("\"" + key + "\":[");
    if (at != std::string::npos) {
        std::sscanf(line.c_str() + at + key.size() + 4, "%f,%f,%f", &v.x, &v.y, &v.z);
    }
    return v;
}

std::vector<Dump> dumpsOf(const RunResult& run) {
    std::vector<Dump> out;
    for (const std::string& l : run.lines) {
        if (l.rfind("dump: ", 0) != 0) {
            continue;
        }
        Dump d;
        size_t p = l.find("\"path\":\"") + 8;
        d.path = l.substr(p, l.find('"', p) - p);
        d.position = vectorOf(l, "position");
        d.yaw = vectorOf(l, "rotation").y;
        d.line = l;
        out.push_back(d);
    }
    return out;
}

bool coupled(const Dump& trailer) {
    return trailer.line.find("\"key_joinTrailer_Bool\":false") != std::string::npos;
}

// Signed difference of two headings, degrees in (-180, 180].
float headingGap(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d;
}

TEST(TowScriptTest, TheFlatbedCouplesFollowsThroughARightTurnAndStandsWhereItWasLeft) {
    std::filesystem::path data =
        std::filesystem::path(::testing::TempDir()) / ("jobsite-tow-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const std::string script =
        std::string(JOBSITE_CONTENT_DIR) + "/../tests/vehicles/scripts/tow_flatbed.txt";
    RunResult run = runJobsite({"--headless", "--content", JOBSITE_CONTENT_DIR, "--scene", "Yard",
                                "--data-dir", data.string(), "--script", script});
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<Dump> dumps = dumpsOf(run);
    ASSERT_EQ(dumps.size(), 24u);
    for (const Dump& d : dumps) {
        ASSERT_TRUE(std::isfinite(d.position.x + d.position.y + d.position.z)) << d.line;
        ASSERT_EQ(d.line.find("nan"), std::string::npos) << d.line;
    }

    // Backed in against the legs, the points are close enough, and J couples.
    EXPECT_FALSE(coupled(dumps[0]));
    EXPECT_TRUE(coupled(dumps[1]));

    // In tow: truck point and kingpin dumped in pairs, never apart.
    float towed = 0;
    float widestAngle = 0;
    const size_t firstPair = 2, pairs = 9;
    for (size_t i = 0; i < pairs; ++i) {
        const Dump& truck = dumps[firstPair + 2 * i];
        const Dump& kingpin = dumps[firstPair + 2 * i + 1];
        ASSERT_EQ(truck.path, "/Truck/FifthWheel/CouplingPoint");
        ASSERT_EQ(kingpin.path, "/Flatbed/Kingpin/CouplingPoint");
        EXPECT_LT(glm::distance(truck.position, kingpin.position), 0.1f) << "pair " << i;
        widestAngle = std::max(widestAngle, std::fabs(headingGap(kingpin.yaw, truck.yaw)));
        if (i > 0) {
            towed += glm::distance(truck.position, dumps[firstPair + 2 * i - 2].position);
        }
    }
    const Dump& start = dumps[firstPair + 1];
    const Dump& end = dumps[firstPair + 2 * pairs - 1];
    EXPECT_GE(towed, 30) << "the truck towed the flatbed some 30 m";
    EXPECT_GT(glm::distance(start.position, end.position), 25) << "and the trailer came along";
    EXPECT_GT(headingGap(start.yaw, end.yaw), 40) << "turning right behind the truck";
    EXPECT_LT(widestAngle, 45) << "no jack-knife at walking pace";

    // Uncoupled on the spot: legs down; after the truck has gone, the trailer is still there.
    const Dump& released = dumps[firstPair + 2 * pairs];
    const Dump& legs = dumps[firstPair + 2 * pairs + 1];
    const Dump& left = dumps[firstPair + 2 * pairs + 2];
    const Dump& truckGone = dumps[firstPair + 2 * pairs + 3];
    EXPECT_FALSE(coupled(released));
    EXPECT_NEAR(vectorOf(legs.line, "localPosition").y, 0.47f, 1e-4);
    EXPECT_LT(glm::distance(released.position, left.position), 0.3f);
    EXPECT_NEAR(left.position.y, 0, 0.05f) << "standing on its legs and wheels";
    EXPECT_GT(glm::distance(truckGone.position, end.position), 4);
}

} // namespace
} // namespace jobsite::game::test
