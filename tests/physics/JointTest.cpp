#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"

#include <algorithm>
#include <cmath>

namespace jobsite::testing {
namespace {

// A kinematic boom head at (0, 12, 0) and a 200 kg hook block released under it on a rope,
// set up the way the crane does it.
class RopeTest : public PhysicsTest {
protected:
    static constexpr float kAnchorHeight = 0.62f; // the rope's point on the hook block

    void SetUp() override {
        PhysicsTest::SetUp();
        head = &scene().createObject("BoomHead");
        head->transform().setPosition({0, 12, 0});
        head->addComponent<RigidBody>()->setKinematic(true);
        hook = &box("Hook", {0, 12 - kAnchorHeight, 0}, {0.6f, 0.8f, 0.6f}, 200);
        hook->setTag("Hook");
        hookBody = hook->getComponent<RigidBody>();
        hookBody->setKinematic(true);
        frames(2); // parked
        release();
    }

    void release() {
        hookBody->setKinematic(false);
        auto* joint = hook->addComponent<ConfigurableJoint>();
        joint->setXMotion(ConfigurableJointMotion::Locked);
        joint->setYMotion(ConfigurableJointMotion::Limited);
        joint->setZMotion(ConfigurableJointMotion::Locked);
        joint->setAngularYMotion(ConfigurableJointMotion::Locked);
        joint->setConnectedBody(head->getComponent<RigidBody>());
        joint->setAnchor({0, kAnchorHeight, 0});
        hookBody->setDrag(2);
        hook->addComponent<ConstantForce>();
    }

    // One frame of the rope controls: the limit follows `length`.
    void ropeFrame(float length) {
        hook->getComponent<ConfigurableJoint>()->setLinearLimit({length, 0, 0});
        hook->getComponent<ConstantForce>()->setForce({0, 0.01f, 0});
        frames(1);
    }
    void holdRope(float length, float seconds) {
        for (int i = 0; i < int(seconds / kStep); ++i) {
            ropeFrame(length);
        }
    }
    Vec3 ropePoint() const { return hook->transform().transformPoint({0, kAnchorHeight, 0}); }
    float ropeLength() const { return glm::length(head->transform().position() - ropePoint()); }

    SceneObject* head = nullptr;
    SceneObject* hook = nullptr;
    RigidBody* hookBody = nullptr;
};

TEST_F(RopeTest, JointBuiltFromThePosesKeepsTheHookUntilTheFirstRopeStep) {
    frames(25);
    EXPECT_NEAR(ropeLength(), 0, 0.01f);
    auto* joint = hook->getComponent<ConfigurableJoint>();
    EXPECT_NEAR(glm::length(joint->connectedAnchor()), 0, 1e-4f); // auto-computed: the head
}

TEST_F(RopeTest, HookSettlesAtTheLimitAndFollowsItsChanges) {
    const float lengths[] = {3, 6, 1.5f, 4};
    for (float length : lengths) {
        SCOPED_TRACE(length);
        holdRope(length, 4);
        EXPECT_NEAR(ropeLength(), length, 0.01f);
        EXPECT_NEAR(ropePoint().x, 0, 0.01f);
        EXPECT_LT(glm::length(hookBody->velocity()), 0.02f);
    }
    EXPECT_FALSE(hookBody->isSleeping());
}

TEST_F(RopeTest, HookSwingsLikeAPendulumWhenTheBoomMoves) {
    const float length = 5;
    holdRope(length, 4);
    // Slew the head 3 m along x in 3 s, easing in and out, then hold it.
    for (int i = 1; i <= 150; ++i) {
        float t = float(i) / 150;
        head->transform().setPosition({3 * (0.5f - 0.5f * std::cos(math::kPi * t)), 12, 0});
        ropeFrame(length);
    }
    float maxSwing = 0;
    float maxStretch = 0;
    bool crossed = false;
    float previous = ropePoint().x - 3;
    for (int i = 0; i < 200; ++i) {
        ropeFrame(length);
        float offset = ropePoint().x - 3;
        maxSwing = std::max(maxSwing, std::fabs(offset));
        maxStretch = std::max(maxStretch, std::fabs(ropeLength() - length));
        crossed |= (offset > 0) != (previous > 0);
        previous = offset;
    }
    EXPECT_GT(maxSwing, 0.1f);
    EXPECT_TRUE(crossed); // it swings through the point below the head
    EXPECT_LT(maxStretch, 0.02f);
    holdRope(length, 15);
    EXPECT_NEAR(ropePoint().x, 3, 0.01f); // the drag settles it
}

TEST_F(RopeTest, FixedJointCarriesACargoAndLetsItFallWhenRemoved) {
    ground();
    holdRope(8, 4); // the hook block's bottom at 12 - 8 - 0.62 - 0.4 = 2.98
    SceneObject& cargo = box("Cargo", {0, 2.48f, 0}, {1, 1, 1}, 500);
    auto* joint = cargo.addComponent<FixedJoint>();
    joint->setConnectedBody(hookBody);
    holdRope(8, 1);
    Vec3 offset = cargo.transform().position() - hook->transform().position();
    for (int i = 0; i < 100; ++i) {
        ropeFrame(8 - 0.03f * float(i)); // haul in 3 m
    }
    holdRope(5, 3);
    EXPECT_NEAR(ropeLength(), 5, 0.02f);
    EXPECT_NEAR(glm::length(cargo.transform().position() - hook->transform().position() - offset),
                0, 0.02f);
    destroy(*joint);
    EXPECT_NE(cargo.getComponent<FixedJoint>(), nullptr); // until the end of the frame
    ropeFrame(5);
    EXPECT_EQ(cargo.getComponent<FixedJoint>(), nullptr);
    holdRope(5, 2);
    EXPECT_NEAR(cargo.transform().position().y, 0.5f, 0.01f); // fell to the ground
    EXPECT_NEAR(ropeLength(), 5, 0.01f);
}

TEST_F(RopeTest, RopeTensionIsTheWeightItHoldsAndNothingOnceTheLoadIsGrounded) {
    ground();
    holdRope(4, 4);
    auto* rope = hook->getComponent<ConfigurableJoint>();
    EXPECT_NEAR(rope->reactionForce().y, 200 * 9.81f, 20) << "holds the hook block up";
    EXPECT_NEAR(glm::length(Vec2(rope->reactionForce().x, rope->reactionForce().z)), 0, 5);

    SceneObject& cargo = box("Cargo", {0, 12 - 4 - kAnchorHeight - 0.9f, 0}, {1, 1, 1}, 500);
    cargo.addComponent<FixedJoint>()->setConnectedBody(hookBody);
    holdRope(4, 3);
    EXPECT_NEAR(rope->reactionForce().y, 700 * 9.81f, 70) << "and the cargo under it";
    EXPECT_NEAR(cargo.getComponent<FixedJoint>()->reactionForce().y, 500 * 9.81f, 50);

    holdRope(12, 4); // paid out past the ground: the cargo sits, the rope goes slack
    EXPECT_NEAR(rope->reactionForce().y, 0, 20);
}

TEST_F(RopeTest, ParkingAndReleasingAgain) {
    holdRope(4, 3);
    // Park: the joint and force go at the end of the frame; the hook snaps to its point.
    destroy(*hook->getComponent<ConfigurableJoint>());
    destroy(*hook->getComponent<ConstantForce>());
    hookBody->setKinematic(true);
    hook->transform().setPosition({0, 12 - kAnchorHeight, 0});
    frames(1);
    EXPECT_EQ(hook->getComponent<ConfigurableJoint>(), nullptr);
    frames(10);
    EXPECT_NEAR(ropeLength(), 0, 1e-4f);
    // Released twice: two joints; the first one found is the rope the controls shorten.
    release();
    release();
    ASSERT_EQ(hook->getComponents<ConfigurableJoint>().size(), 2u);
    // The second joint keeps its zero limit, so the rope stays put until both allow more.
    holdRope(3, 2);
    EXPECT_NEAR(ropeLength(), 0, 0.01f);
    hook->getComponents<ConfigurableJoint>()[1]->setLinearLimit({10, 0, 0});
    holdRope(3, 4);
    EXPECT_NEAR(ropeLength(), 3, 0.01f);
}

TEST_F(RopeTest, JointToTheWorldWhenThereIsNoConnectedBody) {
    SceneObject& lamp = box("Lamp", {5, 6, 0}, {0.3f, 0.3f, 0.3f}, 5);
    auto* joint = lamp.addComponent<ConfigurableJoint>();
    joint->setAnchor({0, 1, 0});
    joint->setXMotion(ConfigurableJointMotion::Locked);
    joint->setZMotion(ConfigurableJointMotion::Locked);
    joint->setYMotion(ConfigurableJointMotion::Limited);
    joint->setLinearLimit({2, 0, 0});
    seconds(3);
    EXPECT_NEAR(joint->connectedAnchor().y, 7, 1e-4f); // the world point, taken at build
    EXPECT_NEAR(lamp.transform().position().y, 4, 0.01f);
}

} // namespace
} // namespace jobsite::testing
