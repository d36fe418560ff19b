// The rate-the-app prompt across openings: when it asks, and what each answer remembers.
#include "game/kit/RateGame.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"

#include <gtest/gtest.h>

namespace Velkora::test {
namespace {

using Core::RateGame;
using jobsite::Settings;

// Settings last through a test while the scene is rebuilt for each opening, so an answer given in
// one opening can affect the next.
class RateGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        jobsite::SceneManager::reset();
        Settings::useInMemory();
        // RateNow opens the store page. With launching off no browser starts during the test, but
        // lastOpenedURL still records the address.
        jobsite::Application::setLaunchBrowser(false);
    }
    void TearDown() override { jobsite::SceneManager::reset(); }

    // One opening: a fresh home screen with the prompt hidden; true when it asks.
    bool open(int counter) {
        // This destroys the objects of the previous opening, so panel and rate must be used before
        // the next call to open.
        jobsite::SceneManager::reset();
        auto& scene = jobsite::SceneManager::active();
        panel = &scene.createObject("RatePanel");
        // The panel starts hidden, so finding it active after Init means that Init showed it.
        panel->setActive(false);
        rate = scene.createObject("RateGame").addComponent<RateGame>();
        rate->ratePanel = panel;
        rate->Init(counter);
        return panel->activeSelf();
    }
    jobsite::SceneObject* panel = nullptr;
    RateGame* rate = nullptr;
};

TEST_F(RateGameTest, AsksFromTheThirdOpening) {
    EXPECT_FALSE(open(1));
    EXPECT_FALSE(open(2));
    EXPECT_TRUE(open(3));
    EXPECT_TRUE(open(4)); // no answer yet: asks again
}

TEST_F(RateGameTest, LaterAsksAgainFiveOpeningsOn) {
    ASSERT_TRUE(open(3));
    rate->RateLater();
    EXPECT_FALSE(panel->activeSelf());
    // The answer came at opening 3, and 3 + 5 is 8: opening 7 is still quiet and 8 asks.
    EXPECT_EQ(Settings::getInt("remindRating"), 8);
    EXPECT_FALSE(open(7));
    EXPECT_TRUE(open(8));
}

TEST_F(RateGameTest, RateAndNeverStopAsking) {
    ASSERT_TRUE(open(3));
    rate->RateNow();
    EXPECT_EQ(Settings::getInt("isAppRated"), 1);
    EXPECT_EQ(jobsite::Application::lastOpenedURL(), rate->storeUrl);
    EXPECT_FALSE(open(50));

    // A new store forgets the rating, so the second answer starts from a clean state.
    Settings::useInMemory();
    ASSERT_TRUE(open(3));
    rate->RateNever();
    EXPECT_EQ(Settings::getInt("isAppRated"), 0);
    // Refusing for good is kept as -1 in the reminder, apart from isAppRated, which stays 0.
    EXPECT_EQ(Settings::getInt("remindRating"), -1);
    EXPECT_FALSE(open(50));
}

} // namespace
} // namespace Velkora::test
