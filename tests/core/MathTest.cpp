#include "engine/core/Math.h"

#include <gtest/gtest.h>

namespace jobsite {
namespace {

TEST(Math, MoveTowardsLandsExactly) {
    EXPECT_EQ(math::moveTowards(Vec3(0, 0, 0), Vec3(0, 0, 1), 2.0f), Vec3(0, 0, 1));
}

}  // namespace
}  // namespace jobsite
