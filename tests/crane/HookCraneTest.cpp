// Hook release and park, the rope joint, and the rope length as the simulation carries it out.
#include "tests/crane/CraneFixture.h"

#include <gtest/gtest.h>

namespace jobsite::game::testing {
namespace {

using HookCraneTest = CraneFixture;

// The release, the rope buttons and the joint meet in limitHook: the rope buttons change it, and a
// rope step copies it into the joint's linear limit. A release creates the joint but leaves that
// limit at 0.
TEST_F(HookCraneTest, EachReleaseAddsOneJointAndOneForceAndRopeStepsSetOnlyTheFirst) {
    frames(1);
    crane->hokac();
    auto joints = hookObject->getComponents<ConfigurableJoint>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(hookObject->getComponents<ConstantForce>().size(), 1u);
    // The reference is to the first joint, which the second release keeps; the list itself has to
    // be fetched again to see the new one.
    ConfigurableJoint& j = *joints[0];
    EXPECT_EQ(j.xMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(j.yMotion(), ConfigurableJointMotion::Limited);
    EXPECT_EQ(j.zMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(j.angularYMotion(), ConfigurableJointMotion::Locked);
    EXPECT_EQ(j.angularXMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(j.angularZMotion(), ConfigurableJointMotion::Free);
    EXPECT_EQ(j.connectedBody(), crane->arrowToHook.get());
    EXPECT_EQ(j.anchor(), Vec3(0, 0.62f, 0));
    EXPECT_TRUE(j.autoConfigureConnectedAnchor());
    EXPECT_FALSE(hookBody().isKinematic());
    EXPECT_EQ(hookBody().drag(), 2.0f);
    EXPECT_EQ(j.linearLimit().limit, 0.0f) << "untouched until the first rope step";
    EXPECT_EQ(hookObject->getComponent<ConstantForce>()->force(), Vec3(0, 0, 0));

    // The length is preset to 2, then the pay-out button is held for one frame. At 1.2 units per
    // second and 60 frames per second that adds about 0.02, so the result is read back instead of
    // being compared with 2.
    crane->limitHook = 2.0f;
    crane->halatindirac();
    frames(1);
    crane->halatindiracdur();
    const float limit = crane->limitHook;
    EXPECT_FLOAT_EQ(j.linearLimit().limit, limit);
    EXPECT_EQ(hookObject->getComponent<ConstantForce>()->force(), Vec3(0, 0.01f, 0));
    EXPECT_TRUE(crane->onHook_Bool) << "the on-screen release leaves the key's flags alone";

    crane->hokac(); // a second release of a released hook
    joints = hookObject->getComponents<ConfigurableJoint>();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(hookObject->getComponents<ConstantForce>().size(), 2u);
    crane->halatkaldirac();
    frames(1);
    // After two releases the rope step reaches the first joint alone; the second keeps the 0 it
    // was created with.
    EXPECT_FLOAT_EQ(joints[0]->linearLimit().limit, crane->limitHook);
    EXPECT_EQ(joints[1]->linearLimit().limit, 0.0f);
}

TEST_F(HookCraneTest, ParkingSnapsOntoTheParkingPointInTheSameFrame) {
    withPhysics();
    frames(1);
    crane->hokac();
    crane->limitHook = 2.5f;
    crane->halatindirac();
    frames(1);
    crane->halatindiracdur();
    // The sideways push and the paid-out rope take the hook off its parking point. The assertion
    // below makes sure of that, since otherwise the snap would have nothing to prove.
    hookBody().setVelocity({3, 0, 1}); // swinging
    frames(20);
    ASSERT_GT(glm::length(hookObject->transform().position() - crane->onHookPoint->position()),
              0.1f);

    crane->hokkapat();
    // Checked with no frame in between: the body turns kinematic and takes the parking position
    // and rotation inside the call itself.
    EXPECT_TRUE(hookBody().isKinematic());
    EXPECT_EQ(hookObject->transform().position(), crane->onHookPoint->position());
    EXPECT_NEAR(
        math::angleBetween(hookObject->transform().rotation(), crane->onHookPoint->rotation()), 0,
        1e-3f);
    frames(1); // removal takes effect at the end of the frame
    EXPECT_EQ(hookObject->getComponent<ConfigurableJoint>(), nullptr);
    EXPECT_EQ(hookObject->getComponent<ConstantForce>(), nullptr);
    // With the joint and force gone and the body kinematic, half a second of physics must not move
    // the hook.
    frames(30);
    EXPECT_NEAR(glm::length(hookObject->transform().position() - crane->onHookPoint->position()), 0,
                1e-4f)
        << "a parked hook stays put";
    EXPECT_TRUE(power->checkOoOffCraneTruck);

    crane->hokkapat(); // parking a parked hook changes nothing
    frames(1);
    EXPECT_EQ(hookObject->transform().position(), crane->onHookPoint->position());
}

TEST_F(HookCraneTest, TheSimulatedHookHangsAtTheRopeLengthAndFollowsIt) {
    withPhysics();
    frames(1);
    // Rope length is measured downwards from the parking point, so a settled hook should hang
    // limitHook below this height.
    const float parkY = crane->onHookPoint->position().y;
    crane->hokac();
    frames(1);
    EXPECT_FALSE(power->checkOoOffCraneTruck) << "the hook report follows the body";

    crane->halatindirac();
    frames(150); // 2.5 s at 1.2 per second: 3 units of rope
    crane->halatindiracdur();
    EXPECT_NEAR(crane->limitHook, 3.0f, 1e-3f);
    // Two seconds for the body to follow the rope and stop bouncing. The height tolerance is 0.05
    // because the simulation settles near the length, while limitHook itself is checked to 0.001.
    frames(120);
    EXPECT_NEAR(hookObject->transform().position().y, parkY - 3.0f, 0.05f);

    crane->halatkaldirac();
    // 100 frames are 1.67 s, which at 1.2 units per second hauls in 2 of the 3 units.
    frames(100); // back to 1
    crane->halatkaldiracdur();
    frames(120);
    EXPECT_NEAR(hookObject->transform().position().y, parkY - crane->limitHook, 0.05f);
    EXPECT_NEAR(crane->limitHook, 1.0f, 1e-3f);
}

} // namespace
} // namespace jobsite::game::testing
