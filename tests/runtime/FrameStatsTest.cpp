#include "engine/runtime/FrameStats.h"

#include "engine/core/Time.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace jobsite {
namespace {

// Stands in for a scene's first drawn frame, which builds shaders: long, once.
class SlowFirstFrame : public Behaviour {
public:
    int frames = 0;
    void update() override {
        if (frames++ == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }
};

// The frame after a long first one plays out one usual frame, not the stall: at most one
// physics step instead of seven.
TEST(FrameStats, TheFrameAfterTheFirstDoesNotPlayOutItsStall) {
    SceneManager::reset();
    TimeControl::reset();
    SceneManager::active().createObject("Slow").addComponent<SlowFirstFrame>();
    FrameLoop loop;
    FrameStats stats = timeFrames(loop, 2, {}, {});
    ASSERT_EQ(stats.ms.size(), 2u);
    EXPECT_GE(stats.ms[0], 150.0);
    EXPECT_LE(loop.physicsStepCount(), 1);
    SceneManager::reset();
    TimeControl::reset();
}

} // namespace
} // namespace jobsite
