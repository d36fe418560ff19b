#pragma once
// A test on one of the shipped scenes, as the game loads it: every type registered, the real
// content, the headless frame loop, a silent audio back end, and no log line while it settles
// but those the test expects.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UIButton.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite::game {

class ShippedSceneTest : public ::testing::Test {
protected:
    // Loads `scene` and runs `settleFrames` frames; the log holds `expectedLog` and nothing
    // else (a scene's own diagnostic lines, such as free ride's).
    void loadScene(const std::string& scene, int settleFrames,
                   const std::vector<std::string>& expectedLog = {}) {
        registerEngineTypes();
        registerGameTypes();
        SceneManager::reset();
        TimeControl::reset();
        InputControl::resetAll();
        AudioSystem::setBackend(nullptr);
        ASSERT_TRUE(ContentLoader::install(JOBSITE_CONTENT_DIR));
        LogCapture log;
        ASSERT_TRUE(SceneManager::loadNow(scene));
        frames(settleFrames);
        EXPECT_EQ(log.lines(), expectedLog);
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneManager::reset();
        sequences().stopAll();
        TimeControl::reset();
    }

    void frames(int n) { loop.frames(n, 1.0 / 60.0); }
    void tap(KeyCode key) {
        InputControl::keyEvent(key, true);
        frames(1);
        InputControl::keyEvent(key, false);
        frames(1);
    }
    // The first T on the object at `path`; a test failure when either is missing.
    template <class T> T& at(const char* path) {
        SceneObject* o = SceneManager::active().findByPath(path);
        EXPECT_TRUE(o) << path;
        T* t = o ? o->getComponent<T>() : nullptr;
        EXPECT_TRUE(t) << path;
        return *t;
    }

    FrameLoop loop{headlessSystems()};
};

} // namespace jobsite::game
