// A level as a player with a mouse meets it: the HUD takes clicks from the first frame, the
// view turns only on a drag or a captured pointer, F1 answers, the delivery count shows and
// the finish panel stops the machines.
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiLayout.h"
#include "game/shell/LevelManager.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/UISpeedTractor.h"
#include "game/world/CameraOrbitCar.h"
#include "game/world/PointerHint.h"
#include "tests/shell/ShellFixture.h"

#include <glm/geometric.hpp>

namespace jobsite::game::test {
namespace {

// Plays the shipped scenes through injected mouse and key events, then checks what a player would
// notice: open panels, pointer lock, camera angle, HUD text, truck speed. The level or vehicle is
// chosen by a number in the settings store, written before the scene is opened. Input shows its
// effect once frames have run, so a test steps the loop between an event and the check on it.
// Where the click itself is not the point, tests call a handler, set a panel active or change a
// field instead. Settings last for a whole test, so later steps build on earlier ones.
class PlayerExperienceTest : public ShellFixture {
protected:
    // The store is written first because the same "Levels" scene serves the levels, and the number
    // picks which one comes up. With the frame that open() runs, three frames have passed when
    // this returns.
    void play(int level) {
        Settings::setInt("LevelAc", level);
        open("Levels");
        frames(2);
    }
    // The pixel at the middle of the element at `path`, as the window lays it out.
    Vec2 centreOf(const std::string& path) {
        SceneObject* target = at(path);
        for (const UiNode& node : UiLayout::build(UiSystem::screenSize())) {
            if (node.object == target) {
                // The bounds are a corner plus a size, so half the size is added: a box at (100,
                // 40) sized 200 by 60 gives (200, 70).
                const Vec4 b = node.boundsPx();
                return {b.x + b.z / 2, b.y + b.w / 2};
            }
        }
        // This marks the test failed but does not stop it, so a point is still returned and the
        // caller goes on to click at the corner.
        ADD_FAILURE() << "not laid out: " << path;
        return {0, 0};
    }
    // Move, press and release get a frame each, so the pointer is already over its target when the
    // button goes down, and the press and the release fall in different frames. The zero delta
    // keeps the move itself from counting as a look.
    void clickAtPixel(Vec2 px, int button = 0) {
        InputControl::mouseMotion(px, {0, 0});
        frames(1);
        InputControl::mouseButtonEvent(button, true);
        frames(1);
        InputControl::mouseButtonEvent(button, false);
        frames(1);
    }
    SceneObject* keyHelpPanel() { return at("/KeyHelp/Panel"); }
};

TEST_F(PlayerExperienceTest, HudButtonsTakeAClickAtALevelsStartWithoutEscape) {
    play(1);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
    clickAtPixel(centreOf("/HUD/HelpButton"));
    EXPECT_TRUE(active("/HUD/DownPanel"));
    clickAtPixel(centreOf("/HUD/DownPanel"));
    EXPECT_FALSE(active("/HUD/DownPanel")) << "a click closes the hint";
    clickAtPixel(centreOf("/HUD/HomeButton"));
    // The click has already run a frame after its release; these two more give the change of scene
    // time to finish before its name is read.
    frames(2);
    EXPECT_EQ(sceneName(), "Giris");
}

TEST_F(PlayerExperienceTest, TheViewTurnsOnARightDragOrACapturedPointerOnly) {
    play(1);
    auto* orbit = component<CameraOrbitCar>("/Level1/MainCamera");
    ASSERT_TRUE(orbit);
    const Vec2 world = UiSystem::screenSize() * Vec2(0.5f, 0.4f); // the road ahead
    // Sends five frames of a 20 pixel delta while the position stays put, so the pointer never
    // wanders onto a HUD element. Returning the change in the angle, not the angle, makes each
    // sweep independent of those before it.
    auto sweep = [&] {
        const float before = orbit->x;
        for (int i = 0; i < 5; ++i) {
            InputControl::mouseMotion(world, {20, 0});
            frames(1);
        }
        return orbit->x - before;
    };
    EXPECT_EQ(sweep(), 0.0f) << "a free pointer moving over the game turns nothing";
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        InputControl::mouseButtonEvent(button, true);
        frames(1);
        EXPECT_GT(sweep(), 0.0f);
        InputControl::mouseButtonEvent(button, false);
        frames(1);
        EXPECT_FALSE(Input::cursorLocked()) << "a drag leaves the pointer free";
    }
    // The left button captures the pointer, so the next sweep turns the view with no button held.
    clickAtPixel(world);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_GT(sweep(), 0.0f);
    // One press does two things: it frees the pointer and opens the pause menu. Closing the menu
    // does not capture the pointer again; that takes another click.
    tap(KeyCode::Escape);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_EQ(sweep(), 0.0f);
    tap(KeyCode::Escape); // the pause menu the first one opened goes again
    EXPECT_FALSE(Input::cursorLocked());

    // The key help open: a click into the world beside it keeps the pointer free.
    const Vec2 beside = UiSystem::screenSize() * Vec2(0.3f, 0.06f);
    tap(KeyCode::F1);
    // No UI element lies under this pixel, so a pointer that stays free after the click is due to
    // the open help and not to a panel taking the click. The same click with the help closed then
    // captures it.
    ASSERT_EQ(UiSystem::raycast(beside), nullptr);
    clickAtPixel(beside);
    EXPECT_FALSE(Input::cursorLocked());
    tap(KeyCode::F1);
    clickAtPixel(beside);
    EXPECT_TRUE(Input::cursorLocked());
}

TEST_F(PlayerExperienceTest, TheLookHintShowsUntilThePlayerHasLookedOnce) {
    play(6); // no hints of its own
    EXPECT_TRUE(active("/Level6/UI/PointerLine"));
    // No motion is sent here: holding the right button for a second is enough to count as having
    // looked.
    InputControl::mouseButtonEvent(1, true);
    seconds(1);
    InputControl::mouseButtonEvent(1, false);
    frames(1);
    EXPECT_FALSE(active("/Level6/UI/PointerLine"));
    EXPECT_EQ(Settings::getInt(PointerHint::kSeenKey), 1);
    // The store is kept from level 6, so the seen flag set there is what hides the hint in another
    // level.
    play(2);
    EXPECT_FALSE(active("/Level2/UI/PointerLine")) << "only the first time";
}

TEST_F(PlayerExperienceTest, TheLevelsPanelsTakeTurnsInOnePlace) {
    play(1);
    // One digit per panel, in the order level hint, look hint, help. "010" means the look hint
    // alone, and comparing the whole string also catches two panels showing at once.
    auto shown = [&] {
        std::string s;
        for (const char* panel : {"/Level1/UI/Hint", "/Level1/UI/PointerLine", "/HUD/DownPanel"}) {
            s += active(panel) ? "1" : "0";
        }
        return s;
    };
    EXPECT_EQ(shown(), "100") << "the hints first, the look hint waits";
    seconds(20);
    EXPECT_EQ(shown(), "100") << "the look hint's time stands still while it waits";
    call("/LevelOyun#LevelOyun.TouchNextButton");
    frames(1);
    EXPECT_EQ(shown(), "001") << "the help the player asked for, alone";
    call("/HUD/DownPanel#ClosablePanel.Close");
    frames(1);
    EXPECT_EQ(shown(), "100") << "the hint comes back";
    // After three steps the level's own hints are done and give up the place. The count depends on
    // level 1's content, so changing its hints may mean changing this loop.
    for (int i = 0; i < 3; ++i) {
        call("/Level1/UI#LevelHint.Next");
    }
    frames(1);
    EXPECT_EQ(shown(), "010") << "then how to look round";
}

TEST_F(PlayerExperienceTest, EveryPlaySceneAnswersF1WithItsMachinesKeys) {
    // The help lists what the scene's machines have, found in the scene: the crane's column,
    // the loader's, the trailer and the cab only where one stands.
    struct Row {
        const char* label;
        const char* scene;
        // Levels are picked through one key and the free ride vehicle through another, so each row
        // names its own.
        const char* storeKey;
        int value;
        bool crane;
        bool loader;
        bool trailer;
        bool cab;
    };
    const Row rows[] = {
        {"yard", "Yard", "LevelAc", 0, true, true, true, true},
        {"truck level", "Levels", "LevelAc", 1, false, false, false, true},
        {"trailer level", "Levels", "LevelAc", 3, false, false, true, true},
        {"loader level", "Levels", "LevelAc", 4, false, true, false, false},
        {"crane level", "Levels", "LevelAc", 5, true, false, false, true},
        {"free ride truck", "FreeRide", "AracSecimi", 1, false, false, true, true},
        {"free ride loader", "FreeRide", "AracSecimi", 3, false, true, false, false}};
    auto has = [&](const char* column, const char* line) {
        return component<UIText>(std::string("/KeyHelp/Panel/") + column)->text.find(line) !=
               std::string::npos;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        Settings::setInt(r.storeKey, r.value);
        open(r.scene);
        frames(2);
        // F1 is a toggle, so the help has to start closed; otherwise the tap would close it and
        // turn round the checks that follow.
        ASSERT_FALSE(keyHelpPanel()->activeSelf());
        tap(KeyCode::F1);
        EXPECT_TRUE(keyHelpPanel()->activeSelf());
        EXPECT_FALSE(Input::cursorLocked()) << "the help frees the pointer";
        EXPECT_TRUE(has("Driving", "hand brake"));
        // Comparing with the row's flag fails both ways: on a missing line where the machine
        // stands, and on a stray line where it does not.
        EXPECT_EQ(has("Crane", "crane power"), r.crane);
        EXPECT_EQ(has("Loader", "front arm down, up"), r.loader);
        EXPECT_EQ(component<UIText>("/KeyHelp/Panel/Loader")->text.empty(), !r.loader)
            << "no loader column without a loader to drive";
        EXPECT_EQ(has("Driving", "couple the trailer"), r.trailer);
        EXPECT_EQ(has("Driving", "N / M:  cab doors, left, right"), r.cab);
        EXPECT_EQ(has("Driving", "B / V:  cab windows, left, right"), r.cab);
        tap(KeyCode::F1);
        EXPECT_FALSE(keyHelpPanel()->activeSelf());
    }
}

// The lift's call control draws only while a machine stands on the platform, not in every
// level and all over free ride.
TEST_F(PlayerExperienceTest, TheLiftsCallControlShowsOnlyWithAMachineOnThePlatform) {
    // Counts enabled images and labels that the layout holds under the lift's controls. An element
    // carrying both adds two, and one image with one separate label also gives 2.
    auto drawn = [&] {
        int n = 0;
        for (const UiNode& node : UiLayout::build(UiSystem::screenSize())) {
            if (!node.object->path().starts_with("/ElevatorControls")) {
                continue;
            }
            const auto* image = node.object->getComponent<UIImage>();
            const auto* label = node.object->getComponent<UIText>();
            n += (image && image->enabled()) + (label && label->enabled());
        }
        return n;
    };
    for (const char* scene : {"Levels", "FreeRide"}) {
        SCOPED_TRACE(scene);
        Settings::setInt("LevelAc", 1);
        open(scene);
        frames(2);
        EXPECT_EQ(drawn(), 0);
        // What a machine driving onto the platform does.
        at("/ElevatorControls/Panel/Idle")->setActive(false);
        at("/ElevatorControls/Panel/Call")->setActive(true);
        frames(1);
        EXPECT_EQ(drawn(), 2) << "the amber call button and its words";
    }
}

TEST_F(PlayerExperienceTest, TheHudCountsDeliveries) {
    play(2);
    auto text = [&](int n) {
        return component<UIText>("/Level" + std::to_string(n) + "/UI/Deliveries/Count")->text;
    };
    EXPECT_EQ(text(2), "Delivered 0 of 2");
    // Writing the stored count stands in for a delivery; one frame later the HUD text has followed
    // it.
    Settings::setInt("sayi", 1);
    frames(1);
    EXPECT_EQ(text(2), "Delivered 1 of 2");

    play(15); // crane cargo counts down in the level manager
    EXPECT_EQ(text(15), "Delivered 0 of 3");
    // This field holds what is left, so taking one away reads as one more delivered, from 0 to 1
    // of 3. The 1 stored for level 2 did not show here, as the text began at 0.
    LevelManager::Instance->levelManagement.craneObjectCount -= 1;
    frames(1);
    EXPECT_EQ(text(15), "Delivered 1 of 3");
}

TEST_F(PlayerExperienceTest, TheFinishPanelStopsTheMachines) {
    play(1);
    component<ONOFFTruckCrane>("/Level1/TruckCranePower")->StartTruck();
    frames(60);
    auto* truck = component<CarControllerTruck>("/Level1/Truck");
    auto* body = component<RigidBody>("/Level1/Truck");
    // Stops the test before the pointers are used below, and makes sure the truck was enabled
    // before the panel is expected to disable it.
    ASSERT_TRUE(truck && body && truck->enabled());
    InputControl::keyEvent(KeyCode::W, true);
    seconds(2);
    // The truck must really be moving first, or the standstill check further down would pass on
    // one that never left.
    ASSERT_GT(glm::length(body->velocity()), 2.0f);
    at("/Level1/UI/FinishPanel")->setActive(true);
    seconds(4); // the throttle still held
    EXPECT_FALSE(truck->enabled());
    EXPECT_LT(glm::length(body->velocity()), 0.3f);
    // Both halves matter: without drive torque alone the truck could roll on, and the brake has to
    // hold although W is still down.
    for (const auto& wheel : truck->WColBack) {
        EXPECT_EQ(wheel->motorTorque(), 0.0f);
        EXPECT_GT(wheel->brakeTorque(), 0.0f);
    }
    EXPECT_FALSE(Input::cursorLocked());
    ASSERT_TRUE(UISpeedTractor::thisSpeed);
    // minSpeed is compared with the needle's rotation, so it is the angle at rest and not a speed.
    EXPECT_NEAR(UISpeedTractor::thisSpeed->transform().eulerAngles().z, UISpeedTractor::minSpeed,
                2.0f)
        << "the needle follows the truck down to a standstill";
    InputControl::keyEvent(KeyCode::W, false);
}

} // namespace
} // namespace jobsite::game::test
