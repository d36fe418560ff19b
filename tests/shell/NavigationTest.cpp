// The navigation buttons on the shipped scenes go where the game's navigation table says.
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/kit/RateGame.h"
#include "game/kit/StorePage.h"
#include "game/shell/GameManagerA.h"
#include "game/shell/QualityButtons.h"
#include "tests/shell/ShellFixture.h"

namespace jobsite::game::test {
namespace {

// Presses buttons on the shipped scenes and checks where they lead: another scene, a panel, a
// setting, or a request that Application records. Announced scene changes are timed against a wait
// of about three seconds, while the home buttons must act within one frame. The tests that need a
// finished level switch its finish panel on directly, so no delivery is played and the checks
// concern the buttons alone.
const std::string kFinish = "/Level7/UI/FinishPanel";

class NavigationTest : public ShellFixture {
protected:
    // Level 7 finished: its finish panel is up.
    void finishLevelSeven() {
        // The level number must be stored before the scene opens, because opening it is what turns
        // on that level's group.
        Settings::setInt("LevelAc", 7);
        open("Levels");
        at(kFinish)->setActive(true);
    }
};

TEST_F(NavigationTest, AnnouncedChangesArriveAfterTheMessages) {
    struct Case {
        const char* from;
        std::string button;
        const char* to;
    };
    const Case cases[] = {
        {"Giris", "/Canvas/Menu/LevelsButton", "Level Selects"},
        {"Giris", "/Canvas/Menu/FreeRideButton", "FreeRide"},
        {"Levels", kFinish + "/Box/NextLevelButton", "Level Selects"},
        {"Levels", kFinish + "/Box/ReplayButton", "Levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (std::string(c.from) == "Levels") {
            finishLevelSeven();
        } else {
            open(c.from);
        }
        // The play scene keeps its waiting texts under its own root object, the home screen under
        // its canvas.
        std::string messages = std::string(c.from) == "Levels" ? "/Messages" : "/Canvas";
        ASSERT_TRUE(UiSystem::clickAt(c.button));
        EXPECT_TRUE(active(messages + "/LoadingText")) << "every wait shows at once";
        // The old scene must still be there after 2.95 s and the new one must arrive within the
        // next 0.2 s, so the change is pinned to roughly 2.95 to 3.15 s after the press.
        seconds(2.95);
        EXPECT_EQ(sceneName(), c.from);
        EXPECT_TRUE(active(messages + "/WaitText"));
        EXPECT_FALSE(active(messages + "/LoadingText"));
        EXPECT_GT(secondsUntilScene(c.to, 0.2), 0);
    }
}

TEST_F(NavigationTest, ReplayOpensTheSameLevelAndNextLevelDoesNotAdvanceIt) {
    finishLevelSeven();
    ASSERT_TRUE(UiSystem::clickAt(kFinish + "/Box/ReplayButton"));
    ASSERT_GT(secondsUntilScene("Levels", 3.1), 0);
    frames(1);
    EXPECT_TRUE(active("/Level7"));
    // The panel was switched on by hand before the press, so finding it off shows the scene was
    // really loaded again, though its name is the same.
    EXPECT_FALSE(active(kFinish));

    at(kFinish)->setActive(true);
    ASSERT_TRUE(UiSystem::clickAt(kFinish + "/Box/NextLevelButton"));
    ASSERT_GT(secondsUntilScene("Level Selects", 3.1), 0);
    EXPECT_EQ(Settings::getInt("LevelAc"), 7);
}

TEST_F(NavigationTest, HomeGoesAtOnce) {
    finishLevelSeven();
    ASSERT_TRUE(UiSystem::clickAt(kFinish + "/Box/HomeButton"));
    frames(1);
    EXPECT_EQ(sceneName(), "Giris");
    open("Levels");
    ASSERT_TRUE(UiSystem::clickAt("/HUD/HomeButton"));
    frames(1);
    EXPECT_EQ(sceneName(), "Giris");
    open("FreeRide");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/HomeButton"));
    frames(1);
    EXPECT_EQ(sceneName(), "Giris");
}

TEST_F(NavigationTest, HomeScreenSettingsButtons) {
    open("Giris");
    // Each button's caption is the name of the preset it picks; every preset has one, and the
    // one in force is lit, here and on the options screen.
    const std::pair<const char*, int> quality[] = {
        {"QualityUltra", 3}, {"QualityLow", 0}, {"QualityMedium", 1}, {"QualityHigh", 2}};
    const auto& view = *component<QualityButtons>("/QualityButtons");
    for (auto [button, index] : quality) {
        const std::string path = std::string("/Canvas/Menu/") + button;
        ASSERT_TRUE(UiSystem::clickAt(path));
        EXPECT_EQ(Application::qualityLevel(), index) << button;
        frames(1);
        // All four buttons are checked after each press, on both screens, so a button left lit
        // from the press before would fail here.
        for (auto [other, unused] : quality) {
            const Color lit = std::string(other) == button ? view.currentColor : view.otherColor;
            EXPECT_EQ(component<UIImage>(std::string("/Canvas/Menu/") + other)->color, lit)
                << "after " << button << ": " << other;
            EXPECT_EQ(component<UIImage>(std::string("/Options/Panel/Box/") + other)->color, lit)
                << "options, after " << button << ": " << other;
        }
        UIText* caption = component<UIText>(path + "/Label");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text,
                  Application::qualityPresets()[static_cast<std::size_t>(index)].name);
    }
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/RateButton"));
    EXPECT_EQ(Application::lastOpenedURL(), Velkora::Core::kStorePageUrl);
    // Checked before Exit is pressed, so the quit request seen afterwards can only come from that
    // button.
    EXPECT_FALSE(Application::quitRequested());
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Menu/ExitButton"));
    EXPECT_TRUE(Application::quitRequested());
}

// A press on Rate that opens nothing says so on screen, from the menu and from the prompt.
TEST_F(NavigationTest, RateSaysWhenNoBrowserCouldBeOpened) {
    for (const char* from : {"menu", "prompt"}) {
        SCOPED_TRACE(from);
        open("Giris");
        const bool menu = std::string(from) == "menu";
        const std::string press = menu ? "/Canvas/Menu/RateButton" : "/Canvas/RatePanel/Box/Rate";
        // The menu and the prompt have separate components, each with its own address, so both are
        // changed whichever button this pass presses.
        auto setUrl = [&](const std::string& url) {
            component<GameManagerA>("/GameManagerA")->storeUrl = url;
            component<Velkora::Core::RateGame>("/RateGame")->storeUrl = url;
        };
        // An ASSERT that fails in here leaves only the lambda; the checks after the call still
        // run.
        auto rate = [&] {
            // The prompt is up only for the pass that presses its button, and the menu pass keeps
            // it off.
            at("/Canvas/RatePanel")->setActive(!menu);
            frames(1);
            ASSERT_TRUE(UiSystem::clickAt(press));
            frames(1);
        };
        rate();
        EXPECT_FALSE(active("/Canvas/NoBrowser")) << "the store page opened";
        setUrl("no-such-program:store"); // what openURL refuses, as when no browser starts
        rate();
        EXPECT_TRUE(active("/Canvas/NoBrowser"));
        ASSERT_TRUE(UiSystem::clickAt("/Canvas/NoBrowser/Box/Close"));
        frames(1);
        EXPECT_FALSE(active("/Canvas/NoBrowser"));
    }
}

TEST_F(NavigationTest, SayacsilClearsTheDeliveryCount) {
    open("Giris");
    // A count is stored first, so its absence after the call shows that it was removed.
    Settings::setInt("sayi", 2);
    call("/GameManagerA#GameManagerA.sayacsil");
    EXPECT_FALSE(Settings::hasKey("sayi"));
    call("/GameManagerA#GameManagerA.sayacsil"); // absent: nothing changes
    EXPECT_FALSE(Settings::hasKey("sayi"));
}

TEST_F(NavigationTest, HelpButtonShowsTheDownPanel) {
    open("Levels");
    // The panel has to start hidden, or finding it active after the press would prove nothing.
    EXPECT_FALSE(active("/HUD/DownPanel"));
    ASSERT_TRUE(UiSystem::clickAt("/HUD/HelpButton"));
    EXPECT_TRUE(active("/HUD/DownPanel"));
}

} // namespace
} // namespace jobsite::game::test
