// What a machine gives off: exhaust (nothing with the engine off, a thin breath at idle, thicker
// and darker under throttle) and dust behind its wheels on the site's earth, not on the road.
#include "game/vehicles/ExhaustSmoke.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/store/Settings.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/WheelDust.h"
#include "tests/support/ShippedSceneTest.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class ExhaustSmokeTest : public ShippedSceneTest {};

// Goes through engine off, idle and full throttle in one scene, because the throttle checks are
// relative to the values measured at idle.
TEST_F(ExhaustSmokeTest, SmokeFollowsTheEngineAndTheThrottle) {
    Application::setTraffic(false);
    // Must be stored before the scene is loaded, as the choice of machine belongs to the scene's
    // start.
    Settings::setInt("AracSecimi", 1); // free ride with the truck
    loadScene("FreeRide", 2, {"calisan"});
    auto& smoke = at<ExhaustSmoke>("/Truck/Body/Exhaust/Smoke");
    auto& emitter = at<ParticleEmitter>("/Truck/Body/Exhaust/Smoke");
    frames(60);
    EXPECT_FALSE(emitter.emitting) << "engine off";
    EXPECT_TRUE(emitter.particles().empty());

    at<ONOFFTruckCrane>("/TruckCranePower").StartTruck();
    frames(60);
    EXPECT_TRUE(emitter.emitting) << "idling";
    EXPECT_FALSE(emitter.particles().empty());
    // Copied now because the emitter's rate and colour change under throttle. An idle rate of 4,
    // say, would then have to rise above 12.
    const float idleRate = emitter.rate;
    const float idleAlpha = emitter.startColor.a;

    InputControl::setAxisOverride("Vertical", 1);
    frames(90);
    EXPECT_GT(smoke.load, 0.8f);
    EXPECT_GT(emitter.rate, idleRate * 3);
    EXPECT_GT(emitter.startColor.a, idleAlpha);
    // Darker smoke shows as a red channel below that of the configured idle colour.
    EXPECT_LT(emitter.startColor.r, smoke.idleColor.r);
    InputControl::clearAxisOverride("Vertical");
    // The traffic switch is global to the process, so it is put back for the tests that follow.
    Application::setTraffic(true);
}

TEST_F(ExhaustSmokeTest, DustRisesBehindAMachineDrivenOverEarthAndNotOnTheRoad) {
    Application::setTraffic(false);
    Settings::setInt("AracSecimi", 1); // free ride with the truck
    loadScene("FreeRide", 2, {"calisan"});
    SceneObject& truck = *SceneManager::active().findByPath("/Truck");
    auto& dust = at<WheelDust>("/Truck/Dust");
    auto& emitter = at<ParticleEmitter>("/Truck/Dust");
    auto* body = truck.getComponent<RigidBody>();
    const struct {
        const char* ground;
        Vec3 at;
        bool dusty;
    } rows[] = {{"the site's earth", {0, 0.3f, 0}, true},
                {"the north street", {0, 0.3f, 40}, false}};
    for (const auto& row : rows) {
        // Turns the truck's nose from +z to +x, so that the velocity set below drives it forward
        // and not sideways.
        truck.transform().setRotation(math::fromEuler(0, 90, 0));
        moveObject(truck, row.at);
        frames(30);
        EXPECT_FALSE(emitter.emitting) << row.ground << ", standing";
        // Sets the speed directly; the engine is never started here, so the dust depends on motion
        // and ground alone.
        body->setVelocity({6, 0, 0});
        frames(20);
        // The ground flag is checked apart from the emitter, which tells a wrong reading of the
        // surface from a wrong decision to emit.
        EXPECT_EQ(dust.onDirt, row.dusty) << row.ground;
        EXPECT_EQ(emitter.emitting, row.dusty) << row.ground << ", moving";
    }
    Application::setTraffic(true);
}

} // namespace
} // namespace jobsite::game
