#pragma once
// A fresh scene per test, stepped through the real frame loop at 50 Hz, and small builders for
// the bodies the tests share.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace jobsite::testing {

// Writes every trigger event its object hears: "enter Name" / "exit Name".
class TriggerLog : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    std::vector<std::string> events;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f; // seconds

    void SetUp() override {
        registerPhysicsTypes();
        SceneManager::reset();
        TimeControl::reset();
        Time::setFixedDeltaTime(kStep);
    }
    void TearDown() override {
        SceneManager::reset();
        sequences().stopAll();
        TimeControl::reset();
    }

    Scene& scene() { return SceneManager::active(); }
    void frames(int n) { loop.frames(n, kStep); }
    void seconds(float s) { frames(int(s / kStep + 0.5f)); }

    // A static slab whose top is at y = 0.
    SceneObject& ground();
    SceneObject& box(const std::string& name, Vec3 position, Vec3 size, float mass);

    static FrameSystems systems() {
        FrameSystems s;
        s.simulate = physicsStep;
        s.interpolate = physicsInterpolate;
        return s;
    }
    FrameLoop loop{systems()};
};

} // namespace jobsite::testing
