// The town as both play scenes place it: its crossings and its walls.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/ObjectPath.h"
#include "engine/store/Settings.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/world/TrafficLightsEU.h"
#include "tests/support/ShippedSceneTest.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace jobsite::game {
namespace {

class TownSceneTest : public ShippedSceneTest {};

// Counts heads per crossing name and direction, so two crossings sharing a name would merge into
// one entry and fail the size check. The expected total is eight heads: two crossings, two
// directions, two heads each.
TEST_F(TownSceneTest, EachCrossingRunsBothDirectionsAgainstEachOther) {
    loadScene("Levels", 2);
    std::map<std::string, std::map<Crossway_Direction, int>> heads;
    for (TrafficLightsEU* h : SceneManager::active().findAll<TrafficLightsEU>()) {
        // A head sits two levels below its crossing, so the grandparent's name is the key.
        const Transform* crossing = h->transform().parent()->parent();
        ++heads[crossing->object().name()][h->crossway_direction];
        // Direction 2 has the first green; its lens is its own, not the shared content one.
        const auto& slots = h->traffic_light_renderer->materials;
        const bool green = h->crossway_direction == Crossway_Direction::DIRECTION2;
        // Slot 4 is the green lens and slot 2 the red one. The colours are read straight after
        // loading, before the first phase can end.
        EXPECT_EQ(slots[4]->color, green ? TrafficLightsEU::kLit : TrafficLightsEU::kDark)
            << h->path();
        EXPECT_EQ(slots[2]->color, green ? TrafficLightsEU::kDark : TrafficLightsEU::kLit)
            << h->path();
    }
    ASSERT_EQ(heads.size(), 2u);
    // The reference is not const because operator[] inserts a zero for an absent direction, which
    // then fails as 0 against 2.
    for (auto& [crossing, directions] : heads) {
        EXPECT_EQ(directions[Crossway_Direction::DIRECTION1], 2) << crossing;
        EXPECT_EQ(directions[Crossway_Direction::DIRECTION2], 2) << crossing;
    }
}

TEST_F(TownSceneTest, TheTownWallStopsATruckDrivenAtIt) {
    Settings::setInt("AracSecimi", 1); // free ride with the truck
    loadScene("FreeRide", 2, {"calisan"});
    SceneObject& truck = *SceneManager::active().findByPath("/Truck");
    truck.transform().setRotation(math::fromEuler(0, 90, 0));
    moveObject(truck, {120, 0.1f, -65}); // facing +x, the east wall 30 m ahead
    SceneManager::active()
        .findByPath("/TruckCranePower")
        ->getComponent<ONOFFTruckCrane>()
        ->StartTruck();
    frames(30);
    InputControl::keyEvent(KeyCode::W, true);
    // Twelve seconds of throttle at 60 frames a second, ample for the 30 m to the wall at about x
    // = 150.
    frames(60 * 12);
    InputControl::keyEvent(KeyCode::W, false);
    // Without this lower bound a truck that never left x = 120 would pass the test.
    EXPECT_GT(truck.transform().position().x, 140) << "it got there";
    EXPECT_LT(truck.transform().position().x, 150) << "and no further";
}

TEST_F(TownSceneTest, TheCallKeyWorksOnlyWhileTheCallButtonIsLit) {
    loadScene("Levels", 2);
    // The Call object is still inactive here, so the key must leave the setting at 0 or absent;
    // both read as 0.
    tap(KeyCode::U);
    EXPECT_EQ(Settings::getInt("asansorcikiyor", 0), 0) << "the control is idle";
    SceneManager::active().findByPath("/ElevatorControls/Panel/Call")->setActive(true);
    tap(KeyCode::U);
    EXPECT_EQ(Settings::getInt("asansorcikiyor", 0), 1) << "from the bottom: a ride up";
}

} // namespace
} // namespace jobsite::game
