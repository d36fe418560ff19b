#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

class OptionsMenuTest : public ShellFixture {
protected:
    void TearDown() override {
        Canvas::setUserScale(1);
        Application::setFullscreen(false);
        Application::setDynamicResolution(false);
        ShellFixture::TearDown();
    }
    std::string text(const std::string& path) { return component<UIText>(path)->text; }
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
    for (int i = 3; i >= 0; --i) {
        const std::string& name = presets[static_cast<std::size_t>(i)].name;
        click("Quality" + name);
        EXPECT_EQ(Application::qualityLevel(), i) << name;
        EXPECT_EQ(Settings::getInt("quality", -1), i);
        EXPECT_EQ(text("/Options/Panel/Box/Quality"), "Graphics: " + name);
    }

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

} // namespace
} // namespace jobsite::game::test
