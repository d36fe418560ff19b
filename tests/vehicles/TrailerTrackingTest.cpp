// The shipped truck and flatbed coupled on open ground, driving slow circles at a steady lock:
// the trailer's tandem runs inside the truck's by the geometric off-tracking.
#include "engine/audio/AudioBackend.h"
#include "engine/content/Assets.h"
#include "engine/content/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/Trailer.h"
#include "tests/support/PhysicsTest.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

// The rig's geometry, metres along each body's forward axis (from the prefabs).
constexpr float kTruckTandemZ = -1.675f; // midway between the truck's rear axles
constexpr float kFifthWheelZ = -1.4f;    // the coupling point
constexpr float kKingpinZ = 3.0f;        // on the trailer
constexpr float kTrailerTandemZ = -4.6f; // midway between the trailer's axles
constexpr float kKingpinHeight = 1.3f;

class TrailerTrackingTest : public PhysicsTest<> {
protected:
    void couple() {
        scene().createObject("Ground").addComponent<BoxCollider>()->setSize({30000, 1, 30000});
        scene().findByPath("/Ground")->transform().setPosition({0, -0.5f, 0});
        keys = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"))
                   .getComponent<KeyController>();
        truck = &instantiate(Assets::load<Prefab>("prefabs/truck.json"), Vec3(0, 0.05f, 0),
                             Quat(1, 0, 0, 0));
        truck->getComponent<CarControllerTruck>()->keyControllerScript = keys;
        const Vec3 point = truck->transform().transformPoint({0, 1.265f, kFifthWheelZ});
        trailer = &instantiate(Assets::load<Prefab>("prefabs/trailer_flatbed.json"),
                               point - Vec3(0, kKingpinHeight, kKingpinZ), Quat(1, 0, 0, 0));
        auto* hitch = trailer->getComponent<Trailer>();
        hitch->keyControllerScript = keys;
        hitch->iconPoint = scene().createObject("Hint").addComponent<UIImage>();
        hitch->truck = truck->getComponent<RigidBody>();
        hitch->pointTruck = scene().findByPath("/Truck/FifthWheel/CouplingPoint");
        seconds(0.1f); // the trailer takes its coupled joint settings
        hitch->JointTrailerTruckON();
        hitch->key_joinTrailer_Bool = false;
        seconds(2);
    }

    // The turning radius of a point on a body's axis, from its speed over the yaw rate.
    static float radiusAt(const SceneObject& o, float z) {
        const Transform& t = o.transform();
        const RigidBody& body = *o.getComponent<RigidBody>();
        const Vec3 com = t.transformPoint(body.centerOfMass());
        const Vec3 w = body.angularVelocity();
        const Vec3 v = body.velocity() + glm::cross(w, t.transformPoint({0, 0, z}) - com);
        return glm::length(Vec3(v.x, 0, v.z)) / std::fabs(w.y);
    }

    KeyController* keys = nullptr;
    SceneObject* truck = nullptr;
    SceneObject* trailer = nullptr;
};

// In a steady turn the trailer's tandem moves square to the trailer, so its radius R2 and the
// kingpin-to-tandem length Lt are the legs of a right triangle whose hypotenuse is the
// kingpin's radius: R2 = sqrt(R1² + c² - Lt²), with R1 the truck tandem's radius and c the
// coupling point ahead of it. At full lock the kingpin's circle is smaller than Lt: there is
// no steady tracking, and the trailer folds in to its articulation stop.
TEST_F(TrailerTrackingTest, TheTrailerTracksInsideTheTruckAsTheGeometrySays) {
    const float c = kFifthWheelZ - kTruckTandemZ;
    const float lt = kKingpinZ - kTrailerTandemZ;
    for (const float lock : {0.6f, 0.8f}) {
        SCOPED_TRACE(lock);
        couple();
        InputControl::setAxisOverride("Horizontal", lock);
        InputControl::setAxisOverride("Vertical", 0.12f);
        seconds(80); // the articulation settles over some 10 s at 80 % lock
        const float r1 = radiusAt(*truck, kTruckTandemZ);
        const float r2 = radiusAt(*trailer, kTrailerTandemZ);
        const float expected = r1 - std::sqrt(r1 * r1 + c * c - lt * lt);
        std::printf("off-tracking at %.0f%% lock: %.2f m (geometry %.2f m at R1 %.2f m)\n",
                    lock * 100, r1 - r2, expected, r1);
        EXPECT_NEAR((r1 - r2) / expected, 1, 0.05f);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace jobsite::game
