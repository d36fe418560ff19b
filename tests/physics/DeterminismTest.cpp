/*
 * Checks that physics runs repeat exactly. One test simulates the same busy scene twice and
 * compares the poses; the other runs a parked cart with and without a dump part-way through. Both
 * reset the scene manager and lay the ground again between runs, so each run starts from the same
 * state.
 */
#include "PhysicsFixture.h"
#include "engine/content/Dump.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <cstring>

namespace jobsite::testing {
namespace {

using DeterminismTest = PhysicsTest;

// A pile of tumbling boxes, balls and a driven cart: every pose after 3 s.
std::vector<float> runScene(PhysicsTest& test, Scene& scene,
                            const std::function<void(float)>& run) {
    // Sizes, offsets and tilts vary with the index so that the pile is uneven and tumbles. Body 4,
    // for example, is a box of mass 9 at (0.3, 5.4, 0), tilted 40 and 28 degrees.
    for (int i = 0; i < 12; ++i) {
        SceneObject& o = scene.createObject("Box" + std::to_string(i));
        o.transform().setPosition({0.3f * float(i % 3), 1 + 1.1f * float(i), 0.2f * float(i % 2)});
        o.transform().setEulerAngles({10.0f * float(i), 7.0f * float(i), 0});
        o.addComponent<RigidBody>()->setMass(5 + float(i));
        if (i % 2) {
            o.addComponent<SphereCollider>()->setRadius(0.4f);
        } else {
            o.addComponent<BoxCollider>()->setSize({0.8f, 0.6f, 1});
        }
    }
    SceneObject& cart = scene.createObject("Cart");
    cart.transform().setPosition({6, 0.8f, 0});
    cart.addComponent<RigidBody>()->setMass(300);
    cart.addComponent<BoxCollider>()->setSize({1.5f, 0.4f, 2.5f});
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = scene.createObject("Wheel", &cart.transform());
        // Wheels 0 and 1 sit at z = 1 and are the ones that steer; odd wheels are on the +x side.
        w.transform().setLocalPosition({i % 2 ? 0.7f : -0.7f, 0, i < 2 ? 1 : -1});
        auto* wheel = w.addComponent<WheelCollider>();
        wheel->setRadius(0.3f);
        wheel->setMotorTorque(100);
        wheel->setSteerAngle(i < 2 ? 10 : 0);
    }
    (void)test;
    run(3);
    std::vector<float> out;
    // Seven numbers for each root object. The wheels are children of the cart, so they show only
    // through its pose.
    for (SceneObject* root : scene.roots()) {
        Vec3 p = root->transform().position();
        Quat q = root->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST_F(DeterminismTest, TheSameSceneRunsTheSameBitForBit) {
    auto run = [this](float s) { seconds(s); };
    ground();
    std::vector<float> first = runScene(*this, scene(), run);
    SceneManager::reset();
    ground();
    std::vector<float> second = runScene(*this, scene(), run);
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, which is stricter than comparing floats: 0.0 and -0.0 would count as
    // different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Two runs that recorded nothing, or only zeros, would also match each other; this rules them
    // out.
    EXPECT_NE(first, std::vector<float>(first.size(), 0.0f));
}

// A parked cart on braked wheels, asleep after a few seconds, and a glance at it in between.
TEST_F(DeterminismTest, ADumpLeavesTheRunBitForBitAsItWas) {
    auto run = [this](bool look) {
        SceneManager::reset();
        ground();
        SceneObject& cart = box("Cart", {0, 0.75f, 0}, {1.5f, 0.4f, 2.5f}, 800);
        for (int i = 0; i < 4; ++i) {
            SceneObject& w = scene().createObject("Wheel" + std::to_string(i), &cart.transform());
            w.transform().setLocalPosition({i % 2 ? 0.7f : -0.7f, 0, i < 2 ? 1 : -1});
            auto* wheel = w.addComponent<WheelCollider>();
            wheel->setRadius(0.4f);
            // Only the wheels at z = -1 are braked.
            wheel->setBrakeTorque(i < 2 ? 0 : 5000);
        }
        seconds(5);
        if (look) {
            EXPECT_FALSE(dumpObject(cart).empty());
        }
        // A long stretch after the dump, so that even a slight disturbance, such as waking the
        // sleeping cart, has time to show in the final pose.
        seconds(60);
        Vec3 p = cart.transform().position();
        Quat q = cart.transform().rotation();
        return std::vector<float>{p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    };
    std::vector<float> watched = run(true);
    std::vector<float> alone = run(false);
    EXPECT_EQ(std::memcmp(watched.data(), alone.data(), watched.size() * sizeof(float)), 0)
        << "moved " << watched[0] - alone[0] << ", " << watched[2] - alone[2];
}

} // namespace
} // namespace jobsite::testing
