#pragma once
// A test of shipped prefabs on the real physics: every type registered, the real content, one
// 0.02 s physics step a frame, scripted input and a silent audio back end. Base is the
// GoogleTest class to derive from (::testing::TestWithParam<...> for parameterised suites).
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

namespace jobsite::game {

template <class Base = ::testing::Test> class PhysicsTest : public Base {
protected:
    static constexpr float kStep = 0.02f; // seconds, one physics step a frame

    void SetUp() override {
        registerEngineTypes();
        registerGameTypes();
        SceneManager::reset();
        TimeControl::reset();
        InputControl::resetAll();
        AudioSystem::setBackend(nullptr);
        Assets::setContentRoot(JOBSITE_CONTENT_DIR);
        Time::setFixedDeltaTime(kStep);
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        loop.systems().simulate = physicsStep;
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneManager::reset();
        sequences().stopAll();
        TimeControl::reset();
    }

    Scene& scene() { return SceneManager::active(); }
    void seconds(float s) { loop.frames(int(s / kStep + 0.5f), kStep); }

    FrameLoop loop;
};

} // namespace jobsite::game
