// The practice yard as a player gets it: it loads clean with both engines off, the engine
// buttons choose which vehicle drives (one at a time), C swaps to the cab camera while the
// truck is off, the lamps on the truck light with L, F1 shows the key help.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameTypes.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/world/CameraOrbitCar.h"
#include "tests/support/ShippedSceneTest.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

// Loads the yard scene through SetUp() before each test, acts on it with simulated clicks, keys,
// pointer events and an axis override, then reads component state back by scene path. Input takes
// effect as frames run, so the helpers advance some before a test checks anything. Simulated keys
// go to no particular vehicle: which one moves or lights up depends on the engine button clicked
// before. Held keys and the override are let go before the next step, or they would run on into
// it.
class YardTest : public ShippedSceneTest {
protected:
    void SetUp() override { loadScene("Yard", 30); }
    void click(const char* button) {
        at<UIButton>(button).click();
        frames(1);
    }
    Vec3 positionOf(const char* path) {
        // The path must name an object in the active scene, as the lookup is dereferenced
        // unchecked. The position comes back by value, so a stored one stays put while the vehicle
        // moves on.
        return SceneManager::active().findByPath(path)->transform().position();
    }
    // Full throttle for three seconds, then the hand brake until the vehicle stands. A stopped
    // engine leaves the wheels their last torques, so a player parks before switching off.
    void driveAndStop() {
        InputControl::keyEvent(KeyCode::W, true);
        // Three seconds in 180 frames is 60 frames a second, so the hand brake below is held for
        // four.
        frames(180);
        InputControl::keyEvent(KeyCode::W, false);
        InputControl::keyEvent(KeyCode::Space, true);
        frames(240);
        InputControl::keyEvent(KeyCode::Space, false);
        frames(10);
    }
};

TEST_F(YardTest, EngineButtonsChooseWhichVehicleDrives) {
    auto& truck = at<CarControllerTruck>("/Truck");
    auto& crane = at<CarControllerCrane>("/CraneTruck");
    auto& orbit = at<CameraOrbitCar>("/MainCamera");
    auto& truckEngine = at<AudioSource>("/Truck/EngineSound");
    EXPECT_FALSE(truck.enabled());
    EXPECT_FALSE(crane.enabled());
    EXPECT_FALSE(truckEngine.isPlaying());
    EXPECT_FALSE(at<AudioSource>("/CraneTruck/EngineSound").isPlaying());

    const Vec3 truckAt = positionOf("/Truck");
    // This start serves twice: the crane truck must still be here after the truck's drive, and
    // well past it after its own.
    const Vec3 craneAt = positionOf("/CraneTruck");
    InputControl::setAxisOverride("Vertical", 1);
    frames(60);
    EXPECT_LT(glm::length(positionOf("/Truck") - truckAt), 0.01f) << "no engine, no driving";
    // The override has to go before driveAndStop(), which works the throttle through the W key.
    InputControl::clearAxisOverride("Vertical");

    click("/Controls/TruckEngine");
    EXPECT_TRUE(truck.enabled());
    // The flag is true for the truck and false for the crane truck, as the check after the crane's
    // start shows.
    EXPECT_TRUE(orbit.cameraCraneTruck) << "the orbit camera follows the truck";
    EXPECT_TRUE(at<BoxCollider>("/Truck/Com1").enabled());
    frames(40);
    EXPECT_TRUE(truckEngine.isPlaying()) << "running sound after the start clip";
    // With the truck's engine running this click must do nothing, so the drive that follows moves
    // the truck alone.
    click("/Controls/CraneEngine");
    EXPECT_FALSE(crane.enabled()) << "one engine at a time";
    driveAndStop();
    // The difference is signed: a truck that rolled backwards would fail as well.
    EXPECT_GT(positionOf("/Truck").z - truckAt.z, 5) << "the truck drives";
    EXPECT_LT(glm::length(positionOf("/CraneTruck") - craneAt), 0.01f) << "the crane truck waits";

    click("/Controls/TruckEngine");
    EXPECT_FALSE(truck.enabled());
    EXPECT_FALSE(truckEngine.isPlaying());
    click("/Controls/CraneEngine");
    EXPECT_TRUE(crane.enabled());
    EXPECT_FALSE(orbit.cameraCraneTruck) << "the orbit camera follows the crane truck";
    // The truck has driven away from truckAt, so the crane truck's run needs a fresh position to
    // compare with.
    const Vec3 truckParked = positionOf("/Truck");
    driveAndStop();
    EXPECT_GT(positionOf("/CraneTruck").z - craneAt.z, 5) << "the crane truck drives";
    EXPECT_LT(glm::length(positionOf("/Truck") - truckParked), 0.05f) << "the truck stays";
}

TEST_F(YardTest, CSwapsToTheCabCameraOfTheMachineBeingDriven) {
    EXPECT_EQ(Camera::main(), &at<Camera>("/MainCamera"));
    tap(KeyCode::C);
    EXPECT_EQ(Camera::main(), &at<Camera>("/CabCamera"));
    tap(KeyCode::C);
    EXPECT_EQ(Camera::main(), &at<Camera>("/MainCamera"));

    // The second tap above went back to the main camera, so a single tap now lands in the cab.
    click("/Controls/TruckEngine");
    tap(KeyCode::C);
    EXPECT_EQ(Camera::main(), &at<Camera>("/CabCamera"));
    // Both engine states give the same camera object, so only its position tells whose cab it sits
    // in.
    EXPECT_LT(glm::length(at<Camera>("/CabCamera").transform().position() -
                          at<Transform>("/Truck/CabCamPoint").position()),
              0.05f)
        << "in the truck's cab, not the crane truck's";
}

TEST_F(YardTest, LampsOnTheRunningTruckLightWithTheKeys) {
    auto& head = at<Light>("/Truck/Lamps/HeadL/Light");
    auto& turn = at<Light>("/Truck/Lamps/TurnFL/Light");
    EXPECT_EQ(head.type, LightType::Spot);
    EXPECT_EQ(turn.type, LightType::Point);
    EXPECT_EQ(at<Light>("/CraneTruck/Outriggers/Lamps/HeadL/Light").type, LightType::Spot);
    EXPECT_FALSE(head.enabled());

    click("/Controls/TruckEngine");
    tap(KeyCode::L);
    EXPECT_TRUE(head.enabled());
    EXPECT_TRUE(at<Light>("/Truck/Lamps/HeadR/Light").enabled());
    EXPECT_FALSE(at<Light>("/CraneTruck/Outriggers/Lamps/HeadL/Light").enabled());
    tap(KeyCode::I);
    bool lit = false;
    // At 60 frames a second a phase lasts 21 frames. A lamp first seen dark must therefore come on
    // within the 40, and `lit` remembers it if it goes dark again.
    for (int i = 0; i < 40; ++i) { // more than one 0.35 s blink phase
        frames(1);
        lit = lit || turn.enabled();
    }
    EXPECT_TRUE(lit) << "the indicators blink";
    tap(KeyCode::L);
    EXPECT_FALSE(head.enabled());
}

TEST_F(YardTest, F1ShowsTheKeyHelp) {
    SceneObject& panel = *SceneManager::active().findByPath("/KeyHelp/Panel");
    EXPECT_FALSE(panel.activeSelf());
    tap(KeyCode::F1);
    EXPECT_TRUE(panel.activeSelf());
    const std::string& crane = at<UIText>("/KeyHelp/Panel/Crane").text;
    // The match is literal, both spaces after the colon included, so respacing the help text fails
    // here.
    EXPECT_NE(crane.find("Left Shift + Up / Down:  telescope out, in"), std::string::npos) << crane;
    const std::string& driving = at<UIText>("/KeyHelp/Panel/Driving").text;
    EXPECT_NE(driving.find("CRANE ENGINE"), std::string::npos) << driving;
    tap(KeyCode::F1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(YardTest, EscapeFreesThePointerAClickIntoTheWorldCaptured) {
    EXPECT_FALSE(Input::cursorLocked()) << "the pointer starts free for the HUD";
    InputControl::mouseMotion({640, 360}, {0, 0});
    InputControl::mouseButtonEvent(0, true);
    // Press and release each get a frame of their own, so the scene runs once with the button
    // down.
    frames(1);
    InputControl::mouseButtonEvent(0, false);
    frames(1);
    EXPECT_TRUE(Input::cursorLocked());
    tap(KeyCode::Escape);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
}

} // namespace
} // namespace jobsite::game
