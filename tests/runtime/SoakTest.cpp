// The soak run: the shipped game under random input passes; a transform gone NaN fails it.
#include "engine/runtime/Soak.h"

#include "engine/scene/Behaviour.h"
#include "tests/scene/SceneFixture.h"
#include "tests/store/ScratchDirectory.h"
#include "tests/support/RunJobsite.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite {
namespace {

// Runs normally for 29 updates and turns its position into NaN on the 30th. The counter then goes
// below zero, so this happens once.
struct Drifter : Behaviour {
    int framesLeft = 30;
    void update() override {
        if (--framesLeft == 0) {
            transform().setPosition({std::nanf(""), 0, 0});
        }
    }
};

bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines) {
        if (l.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class SoakTest : public testing::SceneTest {};

TEST_F(SoakTest, ATransformThatStopsBeingANumberFailsTheRun) {
    SceneObject& o = scene().createObject("Drifter");
    o.addComponent<Drifter>();
    std::vector<std::string> out;
    SoakOptions options;
    // Leaves room for the 30 updates before the NaN: at 60 frames a second, two seconds are 120
    // frames.
    options.seconds = 2;
    // Runs in this process on the fixture's own loop, so the soak sees the object made above.
    int rc = runSoak(loop, options, [&](const std::string& line) { out.push_back(line); });
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(anyContains(out, "soak: non-finite transform at /Drifter")) << out.front();
    EXPECT_TRUE(anyContains(out, "soak: 1 objects with non-finite transforms"));
    // The verdict is the last line, after the object's path and the total.
    EXPECT_EQ(out.back(), "soak: FAILED");
}

// Unlike the test above this starts the real binary; the fixed seed makes the random input the
// same in each run.
TEST(Soak, TheShippedGamePassesAMinuteOfRandomPlay) {
    ScratchDirectory data;
    auto run = game::test::runJobsite(
        {"--headless", "--soak", "60", "--seed", "5", "--data-dir", data.path()});
    ASSERT_EQ(run.exitCode, 0);
    // 60 s * 60 frames = 3600 frames; 12 visits make one scene per 5 s on average.
    EXPECT_TRUE(anyContains(run.lines, "soak: 3600 frames, 60 s, 12 scene visits"));
    // The amount of memory varies between machines, so the check stops before the number.
    EXPECT_TRUE(anyContains(run.lines, "soak: memory at start "));
    EXPECT_TRUE(
        anyContains(run.lines, "soak: 0 objects with non-finite transforms, 0 bodies fallen"));
    EXPECT_EQ(run.lines.back(), "soak: passed");
}

} // namespace
} // namespace jobsite
