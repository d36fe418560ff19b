// The yard's trailers and the shipped truck's lift, as a player gets them: the lift keys raise
// and lower the chassis within the prefab's limits, and the trailer buttons swap the flatbed
// for the box trailer only while the truck runs with nothing in tow.
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UIImage.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/Trailer.h"
#include "tests/support/ShippedSceneTest.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class YardTrailerTest : public ShippedSceneTest {
protected:
    void SetUp() override { loadScene("Yard", 30); }
    void click(const char* button) {
        at<UIButton>(button).click();
        frames(1);
    }
    void hold(KeyCode key, int n) {
        InputControl::keyEvent(key, true);
        frames(n);
        InputControl::keyEvent(key, false);
        frames(1);
    }
    float truckHeight() {
        return SceneManager::active().findByPath("/Truck")->transform().position().y;
    }
    bool active(const char* path) {
        return SceneManager::active().findByPath(path)->activeInHierarchy();
    }
};

TEST_F(YardTrailerTest, TheLiftKeysMoveTheChassisBothWaysWithinTheLimits) {
    auto& drive = at<CarControllerTruck>("/Truck");
    ASSERT_LT(drive.minWheelCol, 0) << "the wheel centres rest at 0: the limits bracket it";
    ASSERT_GT(drive.maxWheelCol, 0);
    click("/Controls/TruckEngine");
    frames(60);
    const float rest = truckHeight();
    const float step = drive.speedWheelCol / 60;

    hold(KeyCode::PageUp, 180);
    frames(60);
    EXPECT_FALSE(drive.min_Bool) << "stopped at the top";
    EXPECT_NEAR(truckHeight() - rest, -drive.minWheelCol, 0.02f);
    for (const Ref<WheelCollider>& col : drive.WColForward) {
        EXPECT_GE(col->center().y, drive.minWheelCol - step);
    }

    hold(KeyCode::PageDown, 300);
    frames(60);
    EXPECT_FALSE(drive.max_Bool) << "stopped at the bottom";
    EXPECT_TRUE(drive.min_Bool);
    EXPECT_NEAR(truckHeight() - rest, -drive.maxWheelCol, 0.02f);
    for (const Ref<WheelCollider>& col : drive.WColBack) {
        EXPECT_LE(col->center().y, drive.maxWheelCol + step);
    }
}

TEST_F(YardTrailerTest, TheTrailerButtonsSwapInTheBoxTrailerWhileTheTruckRuns) {
    auto& frame = at<UIImage>("/TrailerControls/IconFrame");
    auto& icon = at<UIImage>("/TrailerControls/Trailer2Image");
    EXPECT_TRUE(active("/Flatbed"));
    EXPECT_FALSE(active("/BoxTrailer"));

    click("/TrailerControls/TrailerMenu");
    EXPECT_FALSE(icon.enabled()) << "no trailer menu with the engine off";
    click("/Controls/TruckEngine");
    click("/TrailerControls/TrailerMenu");
    EXPECT_TRUE(icon.enabled());
    EXPECT_TRUE(frame.enabled());

    click("/TrailerControls/Trailer2Image");
    EXPECT_FALSE(active("/Flatbed"));
    EXPECT_FALSE(active("/TrailerParking"));
    EXPECT_TRUE(active("/BoxTrailer"));
    frames(30);
    click("/TrailerControls/Trailer2Image");
    EXPECT_TRUE(active("/Flatbed"));
    EXPECT_FALSE(active("/BoxTrailer"));

    click("/TrailerControls/TrailerMenu");
    EXPECT_FALSE(icon.enabled());
    EXPECT_FALSE(frame.enabled());
}

// Backed straight in with S held, the truck's coupling point comes within reach of each kind's
// kingpin while the truck still rolls, before the legs stop it; stopped there, J couples.
TEST_F(YardTrailerTest, ATruckBackedStraightInReachesEachTrailerKindsKingpinAndCouples) {
    const struct {
        const char* trailer;
        bool swapIn; // the box trailer waits hidden until the trailer buttons show it
    } kinds[] = {{"/Flatbed", false}, {"/BoxTrailer", true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.trailer);
        loadScene("Yard", 30);
        click("/Controls/TruckEngine");
        if (kind.swapIn) {
            click("/TrailerControls/TrailerMenu");
            click("/TrailerControls/Trailer2Image");
            frames(30);
        }
        ASSERT_TRUE(active(kind.trailer));
        auto& trailer = at<Trailer>(kind.trailer);
        auto& truck = at<RigidBody>("/Truck");

        InputControl::keyEvent(KeyCode::S, true);
        float speedInReach = -1;
        for (int i = 0; i < 600 && speedInReach < 0; ++i) {
            frames(1);
            if (trailer.onKey) {
                speedInReach = glm::length(truck.velocity());
            }
        }
        frames(20);
        InputControl::keyEvent(KeyCode::S, false);
        ASSERT_GE(speedInReach, 0) << "never within reach of the kingpin";
        EXPECT_GT(speedInReach, 1.0f) << "within reach only once the legs had stopped the truck";

        hold(KeyCode::Space, 60);
        frames(60);
        EXPECT_LT(trailer.dist, 0.1f) << "stopped against the legs, still within reach";
        tap(KeyCode::J);
        EXPECT_FALSE(trailer.key_joinTrailer_Bool) << "J couples";
        TearDown();
    }
}

// As a player does it on the keyboard: reverse hard into the flatbed (it stops against the
// legs and shoves the trailer back), couple, then full throttle and full right lock.
TEST_F(YardTrailerTest, FullThrottleAndFullLockKeepTheTrailerOnItsKingpin) {
    auto& trailer = at<Trailer>("/Flatbed");
    Transform& truck = SceneManager::active().findByPath("/Truck")->transform();
    Transform& fifthWheel =
        SceneManager::active().findByPath("/Truck/FifthWheel/CouplingPoint")->transform();
    Transform& kingpin =
        SceneManager::active().findByPath("/Flatbed/Kingpin/CouplingPoint")->transform();
    click("/Controls/TruckEngine");
    hold(KeyCode::S, 156);
    frames(180);
    ASSERT_LT(trailer.dist, 0.1f) << "backed in under the kingpin";
    tap(KeyCode::J);
    ASSERT_FALSE(trailer.key_joinTrailer_Bool);
    const float coupledAt = glm::distance(fifthWheel.position(), kingpin.position());

    InputControl::keyEvent(KeyCode::W, true);
    for (int i = 0; i < 300; ++i) {
        if (i == 150) {
            InputControl::keyEvent(KeyCode::D, true);
        }
        frames(1);
        const float apart = glm::distance(fifthWheel.position(), kingpin.position());
        ASSERT_TRUE(std::isfinite(apart)) << "frame " << i;
        ASSERT_LT(std::fabs(apart - coupledAt), 0.03f) << "frame " << i;
        ASSERT_LT(truck.position().y, 0.1f) << "the truck stays on its wheels, frame " << i;
    }
    InputControl::keyEvent(KeyCode::W, false);
    InputControl::keyEvent(KeyCode::D, false);
    hold(KeyCode::Space, 180);
    EXPECT_LT(glm::length(at<RigidBody>("/Truck").velocity()), 0.2f);
    EXPECT_GT(truck.eulerAngles().y, 45) << "round the right turn";
}

} // namespace
} // namespace jobsite::game
