#include "PhysicsFixture.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace jobsite::testing {
namespace {

// A 200 kg hook block, as thin as the crane's, released on its rope under a kinematic boom
// head 50 m up, then worked over the whole rope length a mobile crane has.
struct RopeCase {
    std::string name;
    Vec3 headEuler; // degrees: the boom's luff and slew when the hook is released
    bool slewing;   // the head swings round on a 3 m circle while the rope runs
};

class LongRopeTest : public PhysicsTest, public ::testing::WithParamInterface<RopeCase> {
protected:
    static constexpr float kAnchorHeight = 0.62f; // the rope's point on the hook block
    static constexpr float kRopeSpeed = 1.5f;     // m/s, the crane's
    static constexpr float kSlewSpeed = 0.2f;     // rad/s
    static constexpr float kSlewRadius = 3;       // m
    const Vec3 kPivot{0, 50, 0};

    void SetUp() override {
        PhysicsTest::SetUp();
        headRotation = Quat(glm::radians(GetParam().headEuler));
        head = &scene().createObject("BoomHead");
        head->transform().setPositionAndRotation(kPivot, headRotation);
        head->addComponent<RigidBody>()->setKinematic(true);
        hook = &box("Hook", kPivot - Vec3(0, kAnchorHeight, 0), {0.5f, 0.7f, 0.35f}, 200);
        hookBody = hook->getComponent<RigidBody>();
        hookBody->setKinematic(true);
        frames(2); // parked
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

    // One frame of the rope controls; a slewing head moves first, as the crane's does.
    void ropeFrame(float length) {
        if (GetParam().slewing) {
            slew += kSlewSpeed * kStep;
            Quat yaw = glm::angleAxis(slew, Vec3(0, 1, 0));
            head->transform().setPositionAndRotation(kPivot + yaw * Vec3(kSlewRadius, 0, 0) -
                                                         Vec3(kSlewRadius, 0, 0),
                                                     yaw * headRotation);
        }
        hook->getComponent<ConfigurableJoint>()->setLinearLimit({length, 0, 0});
        hook->getComponent<ConstantForce>()->setForce({0, 0.01f, 0});
        frames(1);
    }

    Vec3 ropePoint() const { return hook->transform().transformPoint({0, kAnchorHeight, 0}); }
    float ropeLength() const { return glm::length(head->transform().position() - ropePoint()); }

    // Runs the rope from `from` to `to` at rope speed, checking every frame that the hook stays
    // on its rope and moves no faster than the rope and the head can make it; a load on the
    // hook must keep its place under it.
    void runRope(float from, float to, const RigidBody* load = nullptr, Vec3 loadOffset = {}) {
        const float direction = to > from ? 1.0f : -1.0f;
        const float maxSpeed = kRopeSpeed + (GetParam().slewing ? 1.5f : 0.1f);
        float length = from;
        int frame = 0;
        while ((to - length) * direction > 0) {
            length = direction > 0 ? std::min(to, length + kRopeSpeed * kStep)
                                   : std::max(to, length - kRopeSpeed * kStep);
            ropeFrame(length);
            ++frame;
            SCOPED_TRACE("rope limit " + std::to_string(length));
            ASSERT_LT(glm::length(hookBody->velocity()), maxSpeed);
            // A moving limit leads the hook by about rope speed / (ERP x step rate), 0.15 m:
            // behind it while paying out, beyond it while hauling in.
            if (direction > 0) {
                ASSERT_LT(ropeLength(), length + 0.02f);
            } else {
                ASSERT_GT(ropeLength(), length - 0.02f);
            }
            if (frame > 25) {
                ASSERT_NEAR(ropeLength(), length, 0.2f);
            }
            if (!GetParam().slewing) {
                Vec3 off = ropePoint() - head->transform().position();
                ASSERT_LT(glm::length(Vec3(off.x, 0, off.z)), 0.02f);
            }
            if (load) { // in the hook's frame: the two swing together
                Vec3 offset = hook->transform().inverseTransformPoint(load->transform().position());
                ASSERT_LT(glm::length(offset - loadOffset), 0.03f);
            }
        }
    }

    Quat headRotation{1, 0, 0, 0};
    float slew = 0; // rad
    SceneObject* head = nullptr;
    SceneObject* hook = nullptr;
    RigidBody* hookBody = nullptr;
};

TEST_P(LongRopeTest, PaysOutToFortyMetresAndHaulsInAtRopeSpeed) {
    runRope(0, 40);
    if (HasFatalFailure()) {
        return;
    }
    for (int i = 0; i < int(2 / kStep); ++i) {
        ropeFrame(40);
    }
    runRope(40, 1);
    if (HasFatalFailure()) {
        return;
    }
    for (int i = 0; i < int(15 / kStep); ++i) {
        hook->getComponent<ConfigurableJoint>()->setLinearLimit({1, 0, 0});
        frames(1); // the head stops; the drag settles the swing
    }
    EXPECT_NEAR(ropeLength(), 1, 0.01f);
    EXPECT_LT(glm::length(hookBody->velocity()), 0.02f);
}

// The hook hangs still wherever the rope stops, the head standing.
using LongRopeHangTest = LongRopeTest;

TEST_P(LongRopeHangTest, HangsQuietlyAtAnyLength) {
    float length = 0;
    const float stops[] = {0.5f, 7.5f, 8, 12, 25, 40};
    for (float stop : stops) {
        SCOPED_TRACE(stop);
        runRope(length, stop);
        if (HasFatalFailure()) {
            return;
        }
        length = stop;
        float fastest = 0;
        for (int i = 0; i < int(4 / kStep); ++i) {
            ropeFrame(length);
            if (i > int(1 / kStep)) {
                fastest = std::max(fastest, glm::length(hookBody->velocity()));
            }
        }
        EXPECT_NEAR(ropeLength(), length, 0.01f);
        EXPECT_LT(fastest, 0.02f);
    }
}

// A 2,000 kg load on a fixed joint under the 200 kg hook rides the whole rope with it, given
// the solver iterations a load ten times the hook's needs.
TEST_P(LongRopeTest, CarriesAHeavyLoadOverTheWholeRope) {
    scene().service<PhysicsWorld>().setSolverIterations(50);
    runRope(0, 1);
    SceneObject& cargo =
        box("Cargo", ropePoint() - Vec3(0, kAnchorHeight + 0.35f + 0.6f, 0), {1.5f, 1, 1.5f}, 2000);
    cargo.addComponent<FixedJoint>()->setConnectedBody(hookBody);
    for (int i = 0; i < 50; ++i) {
        ropeFrame(1);
    }
    RigidBody* load = cargo.getComponent<RigidBody>();
    Vec3 offset = hook->transform().inverseTransformPoint(cargo.transform().position());
    runRope(1, 40, load, offset);
    if (HasFatalFailure()) {
        return;
    }
    for (int i = 0; i < int(2 / kStep); ++i) {
        ropeFrame(40);
    }
    runRope(40, 1, load, offset);
}

std::string caseName(const ::testing::TestParamInfo<RopeCase>& info) {
    return info.param.name;
}

const RopeCase kLevel{"Level", {0, 0, 0}, false};
const RopeCase kLuffedAndSlewed{"LuffedAndSlewed", {30, 60, 0}, false};

INSTANTIATE_TEST_SUITE_P(BoomPoses, LongRopeTest,
                         ::testing::Values(kLevel, kLuffedAndSlewed,
                                           RopeCase{"Slewing", {0, 0, 0}, true},
                                           RopeCase{"LuffedWhileSlewing", {30, 60, 0}, true}),
                         caseName);
INSTANTIATE_TEST_SUITE_P(BoomPoses, LongRopeHangTest, ::testing::Values(kLevel, kLuffedAndSlewed),
                         caseName);

} // namespace
} // namespace jobsite::testing
