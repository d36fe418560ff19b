// The first scene, the kit manager's seeding and the open counter, on the shipped scenes.
#include "engine/ui/UIText.h"
#include "game/kit/StorePage.h"
#include "game/kit/VelkoraManager.h"
#include "tests/shell/ShellFixture.h"

#include <limits>

namespace jobsite::game::test {
namespace {

using Velkora::Core::VelkoraManager;

// Adds nothing to ShellFixture but a suite name. SetUp gives every test a new in-memory store, so
// the counters below start from nothing.
class StartUpTest : public ShellFixture {};

TEST_F(StartUpTest, FreshStartSeedsOnceAndGoesHome) {
    open("Boot");
    // open runs the first frame of Boot; two more let it hand over to Giris by itself.
    frames(2);
    EXPECT_EQ(sceneName(), "Giris");
    EXPECT_EQ(Application::targetFrameRate(), Application::displayRefreshRate());
    ASSERT_TRUE(VelkoraManager::instance);
    EXPECT_EQ(VelkoraManager::instance->gameConfig.initialCoins, 100);
    EXPECT_EQ(VelkoraManager::instance->gameConfig.iapItems.size(), 3u);
    // The manager's reference must point at the component on its own object, not at a second coin
    // system elsewhere.
    EXPECT_EQ(VelkoraManager::instance->coinsSystem.get(),
              VelkoraManager::instance->getComponent<Velkora::Game::Common::CoinsSystem>());
    EXPECT_EQ(Settings::getInt("Coins"), 100);
    for (const char* key : {"sound_enabled", "music_enabled", "notifications_enabled"}) {
        EXPECT_EQ(Settings::getInt(key), 1) << key;
    }
    EXPECT_EQ(Settings::getInt("gameOpenCounter"), 1);
    EXPECT_EQ(at("/Canvas/Coins/Amount")->getComponent<UIText>()->text, "100");
}

// The stored zeros matter here: a zero also is what getInt gives for an absent key, so seeding has
// to ask whether the key exists. Going by the value would switch a player's muted sound back on.
TEST_F(StartUpTest, SecondStartLeavesStoredValues) {
    Settings::setInt("Coins", 7);
    Settings::setInt("sound_enabled", 0);
    Settings::setInt("music_enabled", 0);
    Settings::setInt("notifications_enabled", 0);
    open("Boot");
    frames(2);
    EXPECT_EQ(Settings::getInt("Coins"), 7);
    EXPECT_EQ(Settings::getInt("sound_enabled"), 0);
    EXPECT_EQ(Settings::getInt("music_enabled"), 0);
    EXPECT_EQ(Settings::getInt("notifications_enabled"), 0);
}

// A skip's video belonged to the run that asked for it; a killed run must not leave it to take
// the coins of this run's first video.
TEST_F(StartUpTest, ASkipLeftPendingByAnEarlierRunIsDropped) {
    Settings::setInt("Skip", 1);
    open("Boot");
    frames(2);
    EXPECT_EQ(Settings::getInt("Skip"), 0);
}

TEST_F(StartUpTest, OneManagerLivesAcrossSceneLoads) {
    open("Boot");
    frames(2);
    VelkoraManager* first = VelkoraManager::instance.get();
    ASSERT_NE(first, nullptr);
    // Every shipped scene carries a Loader; none of them makes a second manager.
    for (const char* scene : {"Level Selects", "Levels", "FreeRide", "Giris"}) {
        open(scene);
        frames(1);
        EXPECT_EQ(VelkoraManager::instance.get(), first) << scene;
        // Checked besides the pointer, since instance could stay the same while a duplicate
        // manager sat unnoticed in the new scene.
        EXPECT_EQ(findAll<VelkoraManager>().size(), 1u) << scene;
    }
}

TEST_F(StartUpTest, OpenCounterRisesWithEveryHomeScreenStart) {
    open("Boot");
    frames(2);
    EXPECT_EQ(Settings::getInt("gameOpenCounter"), 1);
    // Boot leads to Giris once, which counts 1; three returns make 4. The visits to Level Selects
    // in between add nothing.
    for (int i = 0; i < 3; ++i) {
        open("Level Selects");
        open("Giris");
    }
    EXPECT_EQ(Settings::getInt("gameOpenCounter"), 4);
}

TEST_F(StartUpTest, CountersStopAtTheTopInsteadOfWrapping) {
    // One more opening would overflow an int here, so the counter has to stay at its maximum.
    Settings::setInt("gameOpenCounter", std::numeric_limits<int>::max());
    open("Giris");
    EXPECT_EQ(Settings::getInt("gameOpenCounter"), std::numeric_limits<int>::max());
    // The prompt is up after a still moment (the counter is past the third opening); "later"
    // adds five more.
    seconds(1.6);
    ASSERT_TRUE(active("/Canvas/RatePanel"));
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/RatePanel/Box/Later"));
    // Five more than the opening counter would overflow as well, so the reminder is capped at the
    // same maximum.
    EXPECT_EQ(Settings::getInt("remindRating"), std::numeric_limits<int>::max());
}

// The count alone is not enough: the third opening makes the prompt due, and it then appears only
// after the pointer has been still, here for 1.6 seconds.
TEST_F(StartUpTest, RatePromptComesAtTheThirdOpening) {
    open("Giris");
    EXPECT_FALSE(active("/Canvas/RatePanel"));
    open("Giris");
    EXPECT_FALSE(active("/Canvas/RatePanel"));
    open("Giris");
    EXPECT_FALSE(active("/Canvas/RatePanel")) << "it waits for a still moment";
    seconds(1.6);
    EXPECT_TRUE(active("/Canvas/RatePanel"));
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/RatePanel/Box/Rate"));
    EXPECT_FALSE(active("/Canvas/RatePanel"));
    EXPECT_EQ(Settings::getInt("isAppRated"), 1);
    EXPECT_EQ(Application::lastOpenedURL(), Velkora::Core::kStorePageUrl);
    open("Giris");
    EXPECT_FALSE(active("/Canvas/RatePanel"));
}

TEST_F(StartUpTest, RatePromptNeverTakesAClickThatBeganBeforeIt) {
    open("Giris");
    open("Giris");
    open("Giris"); // the opening that asks
    // A player on their way to Exit: the button held down, then the pointer moving.
    InputControl::mouseButtonEvent(0, true);
    // Three seconds is well past the 1.6 that are enough when nothing is held, so only the held
    // button can be keeping the prompt away.
    seconds(3);
    EXPECT_FALSE(active("/Canvas/RatePanel")) << "not while a button is held";
    InputControl::mouseButtonEvent(0, false);
    // The pointer moves one pixel in every frame for a second, from x 400 to 459, so no still
    // moment can build up.
    for (int i = 0; i < 60; ++i) {
        InputControl::mouseMotion({400.0f + i, 300}, {1, 0});
        frames(1);
    }
    EXPECT_FALSE(active("/Canvas/RatePanel")) << "not while the pointer moves";
    seconds(1.6);
    EXPECT_TRUE(active("/Canvas/RatePanel"));
}

} // namespace
} // namespace jobsite::game::test
