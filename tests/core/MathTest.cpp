#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Angles that stay clear of gimbal lock, so reading them back must give the same triple.
TEST(Math, EulerRoundTripsWithinZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},   {80, 350, 5}, {300, 45, 200},
                          {0, 270, 0}, {275, 90, 359}, {45, 180, 90}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vec3 back = math::toEuler(math::fromEuler(e));
        expectNear(back, e, 2e-3f);
    }
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    // Each axis alone, by hand: yaw turns +z to +x, pitch tips the nose down, roll lifts +x.
    expectNear(math::fromEuler(0, 90, 0) * math::kForward, {1, 0, 0});  // yaw: +z turns to +x
    expectNear(math::fromEuler(90, 0, 0) * math::kForward, {0, -1, 0}); // pitch: nose down
    expectNear(math::fromEuler(0, 0, 90) * math::kRight, {0, 1, 0});    // roll: +x to +y
    // Order: Ry * Rx * Rz. Forward under (pitch 90, yaw 90) is down, and yaw cannot move it.
    expectNear(math::fromEuler(90, 90, 0) * math::kForward, {0, -1, 0});
    // Right under (roll 90, yaw 90): roll lifts +x to +y, yaw leaves +y alone.
    expectNear(math::fromEuler(0, 90, 90) * math::kRight, {0, 1, 0});
    // Up under (pitch 90, yaw 90): pitch turns +y to +z, yaw turns +z to +x.
    expectNear(math::fromEuler(90, 90, 0) * math::kUp, {1, 0, 0});
}

TEST(Math, EulerReadsNegativeAnglesIntoRange) {
    expectNear(math::toEuler(math::fromEuler(-10, -90, 0)), {350, 270, 0}, 2e-3f);
}

TEST(Math, LookRotationBuildsBasisFromForwardAndUp) {
    Quat q = math::lookRotation({1, 0, 0}, math::kUp);
    expectNear(q * math::kForward, {1, 0, 0});
    expectNear(q * math::kRight, {0, 0, -1});
    expectNear(q * math::kUp, {0, 1, 0});
    // Forward parallel to up still gives a valid rotation.
    Quat down = math::lookRotation({0, -1, 0}, math::kUp);
    expectNear(down * math::kForward, {0, -1, 0});
    EXPECT_NEAR(glm::length(down), 1.0f, 1e-5f);
}

TEST(Math, NlerpTakesTheShorterWay) {
    Quat a = math::fromEuler(0, 10, 0);
    Quat b = -math::fromEuler(0, 30, 0); // same rotation, opposite sign
    expectNear(math::toEuler(math::nlerp(a, b, 0.5f)), {0, 20, 0}, 1e-2f);
    expectNear(math::toEuler(math::nlerp(a, b, 2.0f)), {0, 30, 0}, 1e-2f); // t clamped
}

TEST(Math, MoveTowardsStepsAndLandsExactly) {
    EXPECT_EQ(math::moveTowards(Vec3(0, 0, 0), Vec3(0, 0, 1), 2.0f), Vec3(0, 0, 1));
    expectNear(math::moveTowards(Vec3(0, 0, 0), Vec3(0, 0, 10), 0.5f), {0, 0, 0.5f});
    Vec3 p(0.1f, 0.2f, 0.3f);
    Vec3 target(1.7f, -2.3f, 0.9f);
    for (int i = 0; i < 100 && p != target; ++i) {
        p = math::moveTowards(p, target, 0.37f);
    }
    EXPECT_EQ(p, target); // bit-exact landing, not merely close
    EXPECT_EQ(math::moveTowards(3.0f, 3.25f, 0.5f), 3.25f);
}

TEST(Math, LerpClampsAndAnglesWrap) {
    EXPECT_EQ(math::lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(math::lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(math::wrapDegrees(364.0f), 4.0f);
    EXPECT_EQ(math::wrapDegrees(-90.0f), 270.0f);
    EXPECT_EQ(math::wrapDegrees(360.0f), 0.0f);
    EXPECT_EQ(math::deltaAngle(350.0f, 10.0f), 20.0f);
}

} // namespace
} // namespace jobsite
