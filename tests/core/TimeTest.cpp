/*
 * Feeds broken frame lengths and time scales to the static clocks and checks that the frame count,
 * both nanosecond totals and the float readings stay usable.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace jobsite {
namespace {

TEST(Time, FramesThatAreNotANumberLeaveTheClocksSound) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* label;
        double seconds;
        float scale;
        int64_t realNanos;
        int64_t scaledNanos;
    };
    const Case cases[] = {
        {"NaN frame", kNan, 1, 0, 0},
        {"negative frame", -1, 1, 0, 0},
        {"endless frame is capped", kInf, 1, 333333343, 333333343},
        {"NaN scale stops scaled time", 0.5, std::nanf(""), 333333343, 0},
        {"infinite scale stops scaled time", 0.5, std::numeric_limits<float>::infinity(), 333333343,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Reset comes first, so the totals start from zero for this row and the row's scale is set
        // afterwards.
        TimeControl::reset();
        Time::setTimeScale(c.scale);
        TimeControl::beginFrame(c.seconds);
        TimeControl::beginFrame(c.seconds);
        EXPECT_EQ(Time::frameCount(), 2);
        // Two equal frames double the row's figure: a 0.5 s frame is cut to 333333343 ns, which
        // gives 666666686 in real time.
        EXPECT_EQ(TimeControl::realNanos(), 2 * c.realNanos);
        EXPECT_EQ(TimeControl::scaledNanos(), 2 * c.scaledNanos);
        EXPECT_TRUE(std::isfinite(Time::deltaTime()));
        EXPECT_TRUE(std::isfinite(Time::time()));
    }
    TimeControl::reset();
}

} // namespace
} // namespace jobsite
