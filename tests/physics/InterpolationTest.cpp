#include "PhysicsFixture.h"

#include <cstring>

namespace jobsite::testing {
namespace {

// 50 Hz steps drawn at 60 Hz frames: one frame in six takes no step.
constexpr double kFrame = 1.0 / 60.0;

class InterpolationTest : public PhysicsTest {
protected:
    // A box gliding through empty space at 3 m/s and a box tumbling down on the ground, each
    // with a child part drawn with it.
    void build() {
        ground();
        SceneObject& glider = box("Glider", {0, 5, 0}, {1, 1, 1}, 10);
        glider.getComponent<RigidBody>()->setUseGravity(false);
        glider.getComponent<RigidBody>()->setVelocity({3, 0, 0});
        scene().createObject("Mirror", &glider.transform()).transform().setLocalPosition({0, 1, 0});
        SceneObject& faller = box("Faller", {4, 3, 0}, {1, 0.5f, 2}, 20);
        faller.transform().setEulerAngles({20, 0, 30});
    }
    Transform& glider() { return scene().find("Glider")->transform(); }
    Transform& mirror() { return *glider().find("Mirror"); }
};

TEST_F(InterpolationTest, AMovingBodyIsDrawnFurtherOnEveryFrame) {
    build();
    loop.frames(3, kFrame); // under way
    float lastBody = glider().drawnPosition().x;
    float lastChild = mirror().drawnPosition().x;
    for (int i = 0; i < 120; ++i) {
        loop.frame(kFrame);
        float body = glider().drawnPosition().x;
        float child = mirror().drawnPosition().x;
        EXPECT_GT(body, lastBody + 0.02f) << "frame " << i;
        EXPECT_GT(child, lastChild + 0.02f) << "frame " << i;
        // Never ahead of the simulation, and never more than one step behind it.
        float logic = glider().position().x;
        EXPECT_LE(body, logic + 1e-4f) << "frame " << i;
        EXPECT_GE(body, logic - 3 * kStep - 1e-4f) << "frame " << i;
        EXPECT_NEAR(child, body, 1e-4f);
        lastBody = body;
        lastChild = child;
    }
}

TEST_F(InterpolationTest, DrawingLeavesTheSimulationBitForBitAsItWas) {
    auto run = [this](bool interpolate) {
        SceneManager::reset();
        loop.systems().interpolate = interpolate ? physicsInterpolate : nullptr;
        build();
        std::vector<float> poses;
        for (int i = 0; i < 150; ++i) {
            loop.frame(kFrame);
            for (SceneObject* root : scene().roots()) {
                Vec3 p = root->transform().position();
                Quat q = root->transform().rotation();
                poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
            }
        }
        return poses;
    };
    std::vector<float> drawn = run(true);
    std::vector<float> bare = run(false);
    ASSERT_EQ(drawn.size(), bare.size());
    EXPECT_EQ(std::memcmp(drawn.data(), bare.data(), drawn.size() * sizeof(float)), 0);
}

TEST_F(InterpolationTest, ABodyMovedByCodeIsDrawnWhereItWasPut) {
    build();
    loop.frames(10, kFrame);
    glider().setPosition({-20, 5, 0});
    loop.frame(kFrame); // the frame's step starts from the new place
    EXPECT_NEAR(glider().drawnPosition().x, -20, 3 * kStep + 1e-3f);
    glider().setPosition({40, 5, 0});
    // Moved after the frame's steps: drawn exactly there, nothing smeared from the old place.
    EXPECT_EQ(glider().drawnPosition(), glider().position());
    loop.frames(30, kFrame);
    EXPECT_TRUE(glider().drawnPosition() == glider().position() ||
                std::fabs(glider().drawnPosition().x - glider().position().x) < 3 * kStep);
}

} // namespace
} // namespace jobsite::testing
