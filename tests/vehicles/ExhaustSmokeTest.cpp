// The truck's exhaust: nothing with the engine off, a thin breath at idle, thicker and darker
// smoke under throttle.
#include "game/vehicles/ExhaustSmoke.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/store/Settings.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "tests/support/ShippedSceneTest.h"

#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class ExhaustSmokeTest : public ShippedSceneTest {};

TEST_F(ExhaustSmokeTest, SmokeFollowsTheEngineAndTheThrottle) {
    Application::setTraffic(false);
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
    const float idleRate = emitter.rate;
    const float idleAlpha = emitter.startColor.a;

    InputControl::setAxisOverride("Vertical", 1);
    frames(90);
    EXPECT_GT(smoke.load, 0.8f);
    EXPECT_GT(emitter.rate, idleRate * 3);
    EXPECT_GT(emitter.startColor.a, idleAlpha);
    EXPECT_LT(emitter.startColor.r, smoke.idleColor.r);
    InputControl::clearAxisOverride("Vertical");
    Application::setTraffic(true);
}

} // namespace
} // namespace jobsite::game
