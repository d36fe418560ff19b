#include "engine/render/DynamicResolution.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace jobsite {
namespace {

float feed(DynamicResolution& d, const std::vector<double>& frames) {
    float s = d.scale();
    for (double ms : frames) {
        s = d.update(ms);
    }
    return s;
}

std::vector<double> frames(int n, double ms) {
    return std::vector<double>(static_cast<std::size_t>(n), ms);
}

TEST(DynamicResolution, ScaleFollowsTheMedianFrame) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        float scale;
    };
    std::vector<double> oneSlow = frames(11, 10.0);
    oneSlow.push_back(200.0);
    const Case cases[] = {
        {"within the budget: full resolution", frames(12, 15.0), 1.0f},
        {"twice the budget: about half the pixels, after three frames", frames(3, 31.0), 0.70f},
        {"just over: one step down", frames(12, 16.0), 0.95f},
        {"one slow frame among quick ones is not a trend", oneSlow, 1.0f},
        {"never below the smallest scale", frames(48, 200.0), 0.5f},
        {"too few frames to judge", frames(2, 100.0), 1.0f},
        {"a little over waits for twelve frames", frames(11, 17.0), 1.0f},
    };
    for (const Case& c : cases) {
        DynamicResolution d;
        EXPECT_NEAR(feed(d, c.frames), c.scale, 1e-4f) << c.what;
    }
}

// A frame that costs a fixed part plus a part per pixel: the scale settles where the frame
// fits the budget and stays there, without swinging up and down.
TEST(DynamicResolution, SettlesWhereTheFrameFitsAndComesBackWhenItCan) {
    DynamicResolution::Limits limits;
    DynamicResolution d(limits);
    auto cost = [](float s) { return 3.0 + 20.0 * s * s; };
    std::vector<float> late;
    for (int i = 0; i < 600; ++i) {
        float s = d.update(cost(d.scale()));
        if (i >= 300) {
            late.push_back(s);
        }
    }
    for (float s : late) {
        EXPECT_EQ(s, late.front()) << "the scale swings";
    }
    EXPECT_LE(cost(late.front()), limits.budgetMs);
    EXPECT_GT(cost(late.front() + limits.step), limits.budgetMs * 0.95)
        << "a larger step would still have fitted";

    // The load goes away: back to full resolution a step at a time.
    for (int i = 0; i < 200; ++i) {
        d.update(8.0);
    }
    EXPECT_EQ(d.scale(), 1.0f);
    d.update(40.0);
    d.reset();
    EXPECT_EQ(feed(d, frames(2, 40.0)), 1.0f) << "reset forgets the frames measured";
}

} // namespace
} // namespace jobsite
