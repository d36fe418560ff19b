#pragma once
// A clean scene manager and clocks for each test, and a frame loop to drive them.
#include "engine/core/Time.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"

#include <gtest/gtest.h>

namespace jobsite::testing {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::reset();
        TimeControl::reset();
    }
    void TearDown() override {
        SceneManager::reset();
        sequences().stopAll();
        TimeControl::reset();
    }
    Scene& scene() { return SceneManager::active(); }
    void frames(int n) { loop.frames(n, 1.0 / 60.0); }

    FrameLoop loop;
};

} // namespace jobsite::testing
