#pragma once
// A scene test for behaviours that read keys and play sounds: every type registered, the
// scripted input polled each frame, the silent audio back end; tap() presses a key for a frame.
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "tests/scene/SceneFixture.h"

namespace jobsite::game::testing {

class KeyedSceneTest : public jobsite::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        registerEngineTypes();
        registerGameTypes();
        InputControl::resetAll();
        AudioSystem::setBackend(nullptr);
        loop.systems().pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneTest::TearDown();
    }
    // Down for one frame, up at the next frame's poll.
    void tap(KeyCode key) {
        InputControl::keyEvent(key, true);
        frames(1);
        InputControl::keyEvent(key, false);
    }
};

} // namespace jobsite::game::testing
