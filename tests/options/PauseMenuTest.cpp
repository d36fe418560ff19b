#include "game/options/PauseMenu.h"

#include "engine/ads/AdService.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "game/options/OptionsMenu.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

class PauseMenuTest : public ShellFixture {};

// Escape pauses and frees the pointer, in a level and in free ride; with the options screen up
// it backs out of that first.
TEST_F(PauseMenuTest, EscapeOpensThePauseMenuAndBacksOutOfOptions) {
    for (const char* scene : {"Levels", "FreeRide"}) {
        SCOPED_TRACE(scene);
        Settings::setInt("LevelAc", 1);
        Settings::setInt("AracSecimi", 1);
        open(scene);
        auto* pause = component<PauseMenu>("/Pause");
        auto* options = component<OptionsMenu>("/Options");
        ASSERT_TRUE(pause && options);
        Input::setCursorLocked(true);

        tap(KeyCode::Escape);
        EXPECT_TRUE(pause->paused());
        EXPECT_TRUE(active("/Pause/Panel"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(Input::cursorLocked());

        ASSERT_TRUE(UiSystem::clickAt("/Pause/Panel/Box/OptionsButton"));
        frames(1);
        EXPECT_TRUE(options->isOpen());
        tap(KeyCode::Escape);
        EXPECT_FALSE(options->isOpen());
        EXPECT_TRUE(pause->paused());

        tap(KeyCode::Escape);
        EXPECT_FALSE(pause->paused());
        EXPECT_FALSE(active("/Pause/Panel"));
        EXPECT_EQ(Time::timeScale(), 1.0f);

        // Home from the menu leaves no frozen time behind.
        tap(KeyCode::Escape);
        ASSERT_TRUE(UiSystem::clickAt("/Pause/Panel/Box/HomeButton"));
        seconds(4);
        EXPECT_EQ(sceneName(), "Giris");
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

// Restart from the menu reloads the level with time running again, however long it was paused.
TEST_F(PauseMenuTest, RestartFromThePauseMenuReloadsTheLevelUnfrozen) {
    Settings::setInt("LevelAc", 1);
    open("Levels");
    tap(KeyCode::Escape);
    ASSERT_TRUE(component<PauseMenu>("/Pause")->paused());
    seconds(1);

    ASSERT_TRUE(UiSystem::clickAt("/Pause/Panel/Box/RestartButton"));
    EXPECT_FALSE(active("/Pause/Panel"));
    EXPECT_GT(secondsUntilScene("Levels"), 0);
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(component<PauseMenu>("/Pause")->paused());
    EXPECT_TRUE(active("/Level1"));
}

// Escape pressed while a full-screen ad is up leaves the level as it was, not paused under it.
TEST_F(PauseMenuTest, EscapeBehindAFullScreenAdDoesNotPause) {
    Settings::setInt("LevelAc", 1);
    open("Levels");
    auto network = std::make_unique<ScriptedAdNetwork>();
    ScriptedAdNetwork& net = *network;
    AdService::useNetwork(std::move(network));
    const AdId ad = AdService::createInterstitial("pause-test");
    AdService::load(ad, {});
    net.fill(ad);
    frames(1);
    AdService::show(ad);
    ASSERT_TRUE(AdService::fullScreenShowing());

    tap(KeyCode::Escape);
    EXPECT_FALSE(component<PauseMenu>("/Pause")->paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    net.closeEarly(ad);
    frames(1);
    ASSERT_FALSE(AdService::fullScreenShowing());
    tap(KeyCode::Escape);
    EXPECT_TRUE(component<PauseMenu>("/Pause")->paused());
}

} // namespace
} // namespace jobsite::game::test
