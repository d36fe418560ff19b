// The camera key puts the view in the cab of the machine being driven, in the levels of each
// machine and in free ride with each of its three machines, and takes it back out.
#include "engine/render/Camera.h"
#include "engine/store/Settings.h"
#include "game/crane/KeyController.h"
#include "tests/shell/ShellFixture.h"

#include <glm/geometric.hpp>

namespace jobsite::game::test {
namespace {

class CabCameraKeyTest : public ShellFixture {};

TEST_F(CabCameraKeyTest, CameraKeyGoesToTheDrivenMachinesCabAndBack) {
    struct Row {
        const char* label;
        int level; // 0: free ride
        int freeRideVehicle;
        const char* root; // the machine's group in the scene
        const char* start;
        const char* cab; // where the cab camera must sit
    };
    const Row rows[] = {
        {"truck level 14", 14, 0, "/Level14", "/TruckCranePower#ONOFFTruckCrane.StartTruck",
         "/Truck/CabCamPoint"},
        {"loader level 4", 4, 0, "/Level4", "/Loader/Power#LoaderPower.StartLoader",
         "/Loader/CabCamPoint"},
        {"free ride truck", 0, 1, "", "/TruckCranePower#ONOFFTruckCrane.StartTruck",
         "/Truck/CabCamPoint"},
        {"free ride crane truck", 0, 2, "", "/TruckCranePower#ONOFFTruckCrane.StartCrane",
         "/CraneTruck/CabCamPoint"},
        {"free ride loader", 0, 3, "", "/Loader/Power#LoaderPower.StartLoader",
         "/Loader/CabCamPoint"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        if (r.level > 0) {
            Settings::setInt("LevelAc", r.level);
            open("Levels");
        } else {
            Settings::setInt("AracSecimi", r.freeRideVehicle);
            open("FreeRide");
        }
        frames(30);
        const std::string root = r.root;
        call(root + r.start);
        seconds(1);
        auto* orbit = component<Camera>(root + "/MainCamera");
        auto* cab = component<Camera>(root + "/CabCamera");
        ASSERT_TRUE(orbit && cab);
        const KeyCode key = component<KeyController>("/KeyController")->cameraCraneA_B;
        tap(key);
        EXPECT_FALSE(orbit->enabled());
        EXPECT_TRUE(cab->enabled());
        const Vec3 seat = at(root + r.cab)->transform().position();
        EXPECT_LT(glm::length(cab->transform().position() - seat), 0.05f);
        tap(key);
        EXPECT_TRUE(orbit->enabled());
        EXPECT_FALSE(cab->enabled());
    }
}

} // namespace
} // namespace jobsite::game::test
