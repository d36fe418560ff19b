#include "engine/physics/WheelCollider.h"

#include "PhysicsFixture.h"

#include <cmath>

namespace jobsite::testing {
namespace {

// An 8 t truck on six wheels (r = 0.5 m, default suspension): front pair steers, the four at
// the back drive and brake.
class WheelColliderTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ground();
        truck = &scene().createObject("Truck");
        truck->transform().setPosition({0, 0.8f, 0});
        body = truck->addComponent<RigidBody>();
        body->setMass(8000);
        body->setCenterOfMass({0, 0.3f, 0});
        auto* chassis = truck->addComponent<BoxCollider>();
        chassis->setCenter({0, 0.7f, 0});
        chassis->setSize({2.4f, 0.8f, 7});
        const float axles[] = {2.5f, -1.2f, -2.6f};
        for (int a = 0; a < 3; ++a) {
            for (float side : {-1.1f, 1.1f}) {
                SceneObject& w = scene().createObject("Wheel", &truck->transform());
                w.transform().setLocalPosition({side, 0, axles[a]});
                auto* wheel = w.addComponent<WheelCollider>();
                (a == 0 ? front : rear).push_back(wheel);
            }
        }
    }

    void drive(float motor, float brake, float steer = 0) {
        for (WheelCollider* w : front) {
            w->setSteerAngle(steer);
        }
        for (WheelCollider* w : rear) {
            w->setMotorTorque(motor);
            w->setBrakeTorque(brake);
        }
    }
    float forwardSpeed() const { return glm::dot(body->velocity(), truck->transform().forward()); }

    SceneObject* truck = nullptr;
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> front, rear;
};

TEST_F(WheelColliderTest, StandsStillAndLevelOnTheCoastingBrake) {
    drive(0, 980);
    seconds(4);
    for (WheelCollider* w : front) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
    // Sprung masses carry the body level: rest at the spring's target position.
    EXPECT_NEAR(truck->transform().position().y, 0.5f + 0.15f, 0.01f);
    EXPECT_NEAR(math::deltaAngle(0, truck->transform().eulerAngles().x), 0, 0.2f);
    Vec3 rest = truck->transform().position();
    seconds(30);
    EXPECT_LT(glm::length(truck->transform().position() - rest), 1e-3f);
    EXPECT_NEAR(rear[0]->rpm(), 0, 0.1f);
}

TEST_F(WheelColliderTest, HoldsOnASlopeWithTheBrake) {
    // A 5 % grade rising along +z under the truck.
    SceneObject* slope = scene().find("Ground");
    slope->transform().setEulerAngles({-std::atan(0.05f) * math::kRadToDeg, 0, 0});
    truck->transform().setPositionAndRotation({0, 0.8f, 0}, slope->transform().rotation());
    drive(0, 980);
    seconds(4);
    Vec3 parked = truck->transform().position();
    seconds(30);
    EXPECT_LT(glm::length(truck->transform().position() - parked), 1e-3f);
    // Released, it rolls back down.
    drive(0, 0);
    seconds(3);
    EXPECT_LT(truck->transform().position().z, parked.z - 0.5f);
}

TEST_F(WheelColliderTest, DrivesBrakesAndStaysStopped) {
    drive(0, 980);
    seconds(3);
    drive(4000, 0);
    seconds(5);
    float speed = forwardSpeed();
    EXPECT_GT(speed, 8);
    EXPECT_GT(truck->transform().position().z, 15);
    EXPECT_NEAR(std::fabs(truck->transform().position().x), 0, 0.05f); // straight
    // The wheels roll with the ground: rpm matches the speed.
    float rollingRpm = speed / (2 * math::kPi * 0.5f) * 60;
    EXPECT_NEAR(rear[0]->rpm(), rollingRpm, 0.03f * rollingRpm);
    EXPECT_NEAR(front[0]->rpm(), rollingRpm, 0.03f * rollingRpm);

    drive(0, 20000); // locked wheels slide at the asymptote grip: about 2.7 m/s²
    seconds(10);
    EXPECT_NEAR(forwardSpeed(), 0, 0.01f);
    EXPECT_NEAR(rear[0]->rpm(), 0, 0.1f);
    drive(0, 980);
    seconds(2); // the nose rises back out of the dive
    Vec3 stopped = truck->transform().position();
    seconds(20);
    EXPECT_LT(glm::length(truck->transform().position() - stopped), 1e-3f);
}

TEST_F(WheelColliderTest, SteeringTurnsTowardPlusXForAPositiveAngle) {
    drive(0, 980);
    seconds(2);
    drive(3000, 0);
    seconds(2);
    drive(300, 0, 20);
    seconds(4);
    EXPECT_GT(truck->transform().position().x, 1);
    float heading = truck->transform().eulerAngles().y;
    EXPECT_GT(heading, 10);
    EXPECT_LT(heading, 180);
}

TEST_F(WheelColliderTest, WheelPoseFollowsSuspensionSteerAndSpin) {
    drive(0, 980, 15);
    seconds(3);
    Vec3 p;
    Quat q;
    front[1]->getWorldPose(p, q);
    // The wheel centre sits one radius above the ground; its forward is steered toward +x.
    EXPECT_NEAR(p.y, 0.5f, 0.01f);
    EXPECT_NEAR(math::toEuler(q).y, 15, 0.5f);
    // A centre moved at run time (a truck lift) raises the body.
    for (WheelCollider* w : front) {
        w->setCenter({0, -0.2f, 0});
    }
    for (WheelCollider* w : rear) {
        w->setCenter({0, -0.2f, 0});
    }
    seconds(4);
    EXPECT_NEAR(truck->transform().position().y, 0.65f + 0.2f, 0.01f);
}

TEST_F(WheelColliderTest, WheelInTheAirSpinsUpAndBrakesDown) {
    truck->transform().setPosition({0, 5, 0});
    body->setKinematic(true);
    drive(200, 0);
    seconds(1);
    EXPECT_FALSE(rear[0]->isGrounded());
    // ½ m r² = 2.5 kg·m²: 200 N·m for 1 s less the spin damping, 0.25 N·m·s.
    float spin = 200 / 0.25f * (1 - std::exp(-0.25f / 2.5f));
    EXPECT_NEAR(rear[0]->rpm(), spin * 60 / (2 * math::kPi), 5);
    drive(0, 5000); // 40 rad/s less each step
    frames(2);
    EXPECT_EQ(rear[0]->rpm(), 0);
}

} // namespace
} // namespace jobsite::testing
