// Coupling as a keyboard player does it the first time, in the shipped trailer levels and the
// yard: start the engine, reverse under the parked flatbed at any throttle for six seconds,
// let go, press J, drive off. The truck must come to rest with its coupling point under the
// kingpin, the parked trailer must not be shoved, the sign must stay lit at rest, J must
// couple and the trailer must follow.
#include "engine/physics/RigidBody.h"
#include "engine/ui/UIImage.h"
#include "game/vehicles/Trailer.h"
#include "tests/shell/ShellFixture.h"

#include <glm/geometric.hpp>

namespace jobsite::game::test {
namespace {

struct Site {
    const char* label;
    int level;        // 0: the yard
    std::string root; // the machines' parent, "" in the yard
};

struct Throttle {
    const char* label;
    float axis; // reverse on the "Vertical" axis; 0: the S key held
};

class CouplingByKeyboardTest : public ShellFixture {
protected:
    void enter(const Site& site) {
        if (site.level > 0) {
            Settings::setInt("LevelAc", site.level);
            open("Levels");
        } else {
            open("Yard");
        }
        seconds(1);
        call(site.root + "/TruckCranePower#ONOFFTruckCrane.StartTruck");
        seconds(1);
    }
    void reverse(const Throttle& t, double s) {
        if (t.axis == 0) {
            InputControl::keyEvent(KeyCode::S, true);
        } else {
            ASSERT_TRUE(InputControl::setAxisOverride("Vertical", -t.axis));
        }
        seconds(s);
        if (t.axis == 0) {
            InputControl::keyEvent(KeyCode::S, false);
        } else {
            InputControl::clearAxisOverride("Vertical");
        }
    }
};

TEST_F(CouplingByKeyboardTest, ReversedUnderTheFlatbedAtAnyThrottleTheTruckStopsUnderTheKingpin) {
    const Site sites[] = {{"level 3", 3, "/Level3"}, {"level 57", 57, "/Level57"}, {"yard", 0, ""}};
    const Throttle throttles[] = {{"a fifth", 0.2f}, {"half", 0.5f}, {"S held", 0}};
    for (const Site& site : sites) {
        for (const Throttle& throttle : throttles) {
            if (site.level != 3 && throttle.axis != 0) {
                continue; // the other sites at the keyboard's full throttle only
            }
            SCOPED_TRACE(std::string(site.label) + ", " + throttle.label);
            enter(site);
            auto* trailer = component<Trailer>(site.root + "/Flatbed");
            auto* trailerBody = component<RigidBody>(site.root + "/Flatbed");
            auto* truck = component<RigidBody>(site.root + "/Truck");
            ASSERT_TRUE(trailer && trailerBody && truck);
            const Vec3 parkedAt = trailerBody->transform().position();

            reverse(throttle, 6);
            seconds(1);
            EXPECT_LT(glm::length(truck->velocity()), 0.05f) << "the truck at rest";
            EXPECT_LT(glm::distance(trailerBody->transform().position(), parkedAt), 0.05f)
                << "the parked trailer was not shoved";
            EXPECT_LT(trailer->dist, 0.1f) << "the coupling points within reach";
            EXPECT_TRUE(trailer->iconPoint->enabled()) << "the sign lit with the truck at rest";

            tap(KeyCode::J);
            EXPECT_FALSE(trailer->key_joinTrailer_Bool) << "J couples";
            InputControl::keyEvent(KeyCode::W, true);
            seconds(3);
            InputControl::keyEvent(KeyCode::W, false);
            EXPECT_GT(glm::distance(trailerBody->transform().position(), parkedAt), 3.0f)
                << "the trailer follows";
            EXPECT_LT(trailer->dist, 0.1f) << "on the kingpin";
            TearDown();
            SetUp();
        }
    }
}

// Backed in a quarter of a metre off the kingpin's line, the fifth wheel leads the point onto
// the pin: the sign lights and J couples.
TEST_F(CouplingByKeyboardTest, TheFifthWheelLeadsAPointOffTheLineOntoThePin) {
    Settings::setInt("LevelAc", 3);
    open("Levels");
    Transform& truckAt = at("/Level3/Truck")->transform();
    truckAt.setPosition(truckAt.position() + truckAt.right() * 0.25f);
    seconds(1);
    call("/Level3/TruckCranePower#ONOFFTruckCrane.StartTruck");
    seconds(1);
    auto* trailer = component<Trailer>("/Level3/Flatbed");
    ASSERT_TRUE(trailer);
    reverse({"S held", 0}, 6);
    seconds(1);
    EXPECT_LT(trailer->dist, 0.1f);
    tap(KeyCode::J);
    EXPECT_FALSE(trailer->key_joinTrailer_Bool);
}

} // namespace
} // namespace jobsite::game::test
