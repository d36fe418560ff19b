#pragma once
// The shipped content in-process: a fresh in-memory store, the game's types, a frame loop with
// physics steps and the UI's events, and helpers to drive the real scenes.
#include "engine/ads/AdService.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/HandlerBinding.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace jobsite::game::test {

class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void SetUp() override {
        registerEngineTypes();
        registerPhysicsTypes();
        registerGameTypes();
        Application::setLaunchBrowser(false);
        Application::clearQuitRequest();
        Settings::useInMemory();
        SceneManager::reset();
        AdService::reset();
        UiSystem::reset();
        TimeControl::reset();
        ASSERT_TRUE(ContentLoader::install(JOBSITE_CONTENT_DIR));
        FrameSystems systems;
        systems.pollInput = [] { InputControl::beginFrame(Time::unscaledDeltaTime()); };
        systems.deliverEvents = deliverFrameEvents;
        systems.simulate = physicsStep;
        loop = FrameLoop(systems);
    }

    void TearDown() override {
        SceneManager::reset();
        AdService::reset();
        sequences().stopAll();
        Time::setTimeScale(1);
        TimeControl::reset();
        Application::clearQuitRequest();
        Settings::useInMemory();
    }

    void frames(int n) { loop.frames(n, kFrameSeconds); }
    void seconds(double s) { frames(static_cast<int>(s / kFrameSeconds + 0.999)); }
    // A key pressed for one frame and let go, as a quick press of the player's.
    void tap(KeyCode key) {
        InputControl::keyEvent(key, true);
        frames(1);
        InputControl::keyEvent(key, false);
        frames(1);
    }

    // Loads a scene as the player would reach it, and runs its first frame.
    void open(const std::string& name) {
        ASSERT_TRUE(SceneManager::loadNow(name)) << name;
        frames(1);
    }
    std::string sceneName() const { return SceneManager::active().name(); }

    SceneObject* at(const std::string& path) {
        auto* o = dynamic_cast<SceneObject*>(findByPath(path));
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o;
    }
    bool active(const std::string& path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    template <class T> T* component(const std::string& path) {
        SceneObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // "PATH#Type.handler" with an optional argument, as a button would call it.
    void call(const std::string& target, std::optional<int> arg = std::nullopt) {
        HandlerBinding b;
        b.target = target;
        if (arg) {
            b.argument = *arg;
            b.hasArgument = true;
        }
        ASSERT_TRUE(b.invoke()) << target;
    }

    // Frames until a new scene named `name` is loaded (a reload counts); the seconds that
    // took, or -1 when it did not come within `limit`.
    double secondsUntilScene(const std::string& name, double limit = 6) {
        const auto& roots = SceneManager::active().roots();
        RefBase old(roots.empty() ? nullptr : roots.front());
        for (int i = 1; i * kFrameSeconds <= limit; ++i) {
            frames(1);
            if (sceneName() == name && !old) {
                return i * kFrameSeconds;
            }
        }
        return -1;
    }

    FrameLoop loop;
};

} // namespace jobsite::game::test
