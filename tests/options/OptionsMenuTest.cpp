/*
 * Clicks through the options screen and checks, for its controls, the stored setting and the
 * label, along with the live application value where one can be read. The first test covers the
 * main box, the second the camera page and the ways out of it. Clicks go by object path, so the
 * panel or page concerned must be open first.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

class OptionsMenuTest : public ShellFixture {
protected:
    // Display scale, full screen and dynamic resolution are application-wide and outlive a scene,
    // so they are put back here for the tests that follow.
    void TearDown() override {
        Canvas::setUserScale(1);
        Application::setFullscreen(false);
        Application::setDynamicResolution(false);
        ShellFixture::TearDown();
    }
    std::string text(const std::string& path) { return component<UIText>(path)->text; }
    // A fatal check inside a helper leaves only the helper: a missed click is recorded as a
    // failure, but the calling test carries on.
    void click(const std::string& button) {
        ASSERT_TRUE(UiSystem::clickAt("/Options/Panel/Box/" + button)) << button;
    }
};

TEST_F(OptionsMenuTest, EveryControlTakesEffectAndIsStored) {
    open("Giris");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/OptionsButton"));
    frames(1);
    ASSERT_TRUE(active("/Options/Panel/Box"));

    // All four presets, each under its own name.
    const auto& presets = Application::qualityPresets();
    ASSERT_EQ(presets.size(), 4u);
    // The preset's index is what gets stored, while its name picks the button and appears in the
    // label.
    for (int i = 3; i >= 0; --i) {
        const std::string& name = presets[static_cast<std::size_t>(i)].name;
        click("Quality" + name);
        EXPECT_EQ(Application::qualityLevel(), i) << name;
        EXPECT_EQ(Settings::getInt("quality", -1), i);
        EXPECT_EQ(text("/Options/Panel/Box/Quality"), "Graphics: " + name);
    }

    // Five presses must end at the upper limit and not beyond it. The setting is a whole
    // percentage, so a scale of 1.1 is stored as 110.
    for (int i = 0; i < 5; ++i) {
        click("UiScaleUp");
    }
    EXPECT_FLOAT_EQ(Canvas::userScale(), Canvas::kMaxUserScale);
    EXPECT_EQ(Settings::getInt("ui_scale", -1), 110);
    EXPECT_EQ(text("/Options/Panel/Box/UiScale"), "UI size 110%");

    click("Window");
    EXPECT_TRUE(Application::fullscreen());
    EXPECT_EQ(Settings::getInt("fullscreen", -1), 1);
    EXPECT_EQ(text("/Options/Panel/Box/Window/Label"), "Full screen");

    // The button toggles, so a known starting state is needed for the first click to mean on.
    Application::setDynamicResolution(false);
    click("Resolution");
    EXPECT_TRUE(Application::dynamicResolution());
    EXPECT_EQ(Settings::getInt("dynamicResolution", -1), 1);
    EXPECT_EQ(text("/Options/Panel/Box/Resolution/Label"), "Resolution: auto");
    click("Resolution");
    EXPECT_EQ(Settings::getInt("dynamicResolution", -1), 0);
    EXPECT_EQ(text("/Options/Panel/Box/Resolution/Label"), "Resolution: full");

    click("Sound");
    EXPECT_EQ(Settings::getInt("sound_enabled", -1), 0);
    EXPECT_EQ(text("/Options/Panel/Box/Sound/Label"), "Sound: Off");
    click("Sound");
    EXPECT_EQ(Settings::getInt("sound_enabled", -1), 1);

    click("Close");
    EXPECT_FALSE(active("/Options/Panel"));
}

TEST_F(OptionsMenuTest, CameraPageStoresEachChoiceAndClosesWithTheScreen) {
    open("Giris");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/OptionsButton"));
    frames(1);
    click("CameraButton");
    ASSERT_TRUE(active("/Options/Panel/Camera"));
    const std::string page = "/Options/Panel/Camera/";
    auto press = [&](const std::string& button) {
        ASSERT_TRUE(UiSystem::clickAt(page + button)) << button;
    };
    EXPECT_EQ(text(page + "FollowBehind/Label"), "Follow behind: On");
    EXPECT_EQ(text(page + "Sensitivity"), "50 %");
    EXPECT_EQ(text(page + "HookHold/Label"), "Hook camera: turns with boom");

    press("FollowBehind");
    EXPECT_EQ(Settings::getInt("cameraFollowBehind", -1), 0);
    EXPECT_EQ(text(page + "FollowBehind/Label"), "Follow behind: Off");
    // Thirty presses must reach the limits and stop there: from 50 up to 200, then down to 10. The
    // way down is 190 points, so a step has to average more than 6 for thirty presses to cover it.
    for (int i = 0; i < 30; ++i) {
        press("SensitivityUp");
    }
    EXPECT_EQ(Settings::getInt("mouseSensitivity", -1), 200);
    for (int i = 0; i < 30; ++i) {
        press("SensitivityDown");
    }
    EXPECT_EQ(Settings::getInt("mouseSensitivity", -1), 10);
    EXPECT_EQ(text(page + "Sensitivity"), "10 %");
    press("HookHold");
    EXPECT_EQ(Settings::getInt("hookCameraHoldsStill", -1), 1);
    EXPECT_EQ(text(page + "HookHold/Label"), "Hook camera: holds still");

    // Escape shuts the whole screen; it opens again on its main box.
    InputControl::keyEvent(KeyCode::Escape, true);
    // The press needs a frame of its own before the release, or the screen might never see the key
    // go down.
    frames(1);
    InputControl::keyEvent(KeyCode::Escape, false);
    frames(1);
    EXPECT_FALSE(active("/Options/Panel"));
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/OptionsButton"));
    frames(1);
    EXPECT_FALSE(active("/Options/Panel/Camera"));
    click("CameraButton");
    press("Back");
    // Unlike Escape, Back leaves only the page and keeps the screen open on its main box.
    EXPECT_FALSE(active("/Options/Panel/Camera"));
    EXPECT_TRUE(active("/Options/Panel/Box"));
}

} // namespace
} // namespace jobsite::game::test
