// The practice yard as a player gets it: it loads clean, the truck drives first, V hands the
// controls to the crane truck, C swaps to the cab camera, F1 shows the key help.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Systems.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/UIText.h"
#include "game/GameTypes.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/world/CameraOrbitCar.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace jobsite::game {
namespace {

class YardTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineTypes();
        registerGameTypes();
        SceneManager::reset();
        TimeControl::reset();
        InputControl::resetAll();
        AudioSystem::setBackend(nullptr);
        ASSERT_TRUE(ContentLoader::install(JOBSITE_CONTENT_DIR));
        LogCapture log;
        ASSERT_TRUE(SceneManager::loadNow("Yard"));
        frames(30);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    void TearDown() override {
        InputControl::resetAll();
        SceneManager::reset();
        sequences().stopAll();
        TimeControl::reset();
    }
    void frames(int n) { loop.frames(n, 1.0 / 60.0); }
    void tap(KeyCode key) {
        InputControl::keyEvent(key, true);
        frames(1);
        InputControl::keyEvent(key, false);
        frames(1);
    }
    template <class T> T& at(const char* path) {
        T* t = SceneManager::active().findByPath(path)->getComponent<T>();
        EXPECT_TRUE(t) << path;
        return *t;
    }
    Vec3 positionOf(const char* path) {
        return SceneManager::active().findByPath(path)->transform().position();
    }

    FrameLoop loop{headlessSystems()};
};

TEST_F(YardTest, VHandsTheControlsToTheCraneTruckAndBack) {
    auto& truck = at<CarControllerTruck>("/Truck");
    auto& crane = at<CarControllerCrane>("/CraneTruck");
    auto& orbit = at<CameraOrbitCar>("/MainCamera");
    EXPECT_TRUE(truck.enabled());
    EXPECT_FALSE(crane.enabled());
    EXPECT_TRUE(orbit.cameraCraneTruck);

    tap(KeyCode::V);
    EXPECT_FALSE(truck.enabled());
    EXPECT_TRUE(crane.enabled());
    EXPECT_FALSE(orbit.cameraCraneTruck);
    const Vec3 truckAt = positionOf("/Truck");
    const Vec3 craneAt = positionOf("/CraneTruck");
    InputControl::setAxisOverride("Vertical", 1);
    frames(180);
    EXPECT_GT(positionOf("/CraneTruck").z - craneAt.z, 5) << "the crane truck drives";
    EXPECT_LT(glm::length(positionOf("/Truck") - truckAt), 0.01f) << "the truck stays parked";

    InputControl::setAxisOverride("Vertical", 0);
    tap(KeyCode::V);
    EXPECT_TRUE(truck.enabled());
    EXPECT_FALSE(crane.enabled());
    frames(240);
    EXPECT_LT(glm::length(at<RigidBody>("/CraneTruck").velocity()), 0.05f)
        << "the parked crane truck stops on its brakes";
}

TEST_F(YardTest, CSwapsToTheCabCameraAndF1ShowsTheKeyHelp) {
    EXPECT_EQ(Camera::main(), &at<Camera>("/MainCamera"));
    tap(KeyCode::C);
    EXPECT_EQ(Camera::main(), &at<Camera>("/CabCamera"));
    tap(KeyCode::C);
    EXPECT_EQ(Camera::main(), &at<Camera>("/MainCamera"));

    SceneObject& panel = *SceneManager::active().findByPath("/KeyHelp/Panel");
    EXPECT_FALSE(panel.activeSelf());
    tap(KeyCode::F1);
    EXPECT_TRUE(panel.activeSelf());
    const std::string& crane = at<UIText>("/KeyHelp/Panel/Crane").text;
    EXPECT_NE(crane.find("Left Shift + Up / Down:  telescope out, in"), std::string::npos) << crane;
    tap(KeyCode::F1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(YardTest, EscapeFreesThePointerTheOrbitCameraLocked) {
    EXPECT_TRUE(Input::cursorLocked());
    tap(KeyCode::Escape);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
}

} // namespace
} // namespace jobsite::game
