// What an earned video pays (the level skip or coins), and ad removal, on the shipped screens.
#include "engine/ui/UIButton.h"
#include "game/ads/BannerReklam.h"
#include "game/ads/RemoveAdsSistemi.h"
#include "game/ads/RewardReklam.h"
#include "game/ads/WatchVideoButton.h"
#include "game/kit/AlertPopup.h"
#include "game/kit/PopupScene.h"
#include "game/shell/LevelKeys.h"
#include "tests/ads/AdsFixture.h"

namespace jobsite::game::test {
namespace {

// Reads and writes the same settings keys as the game, so the tests see what a reward really
// changed.
class RewardsTest : public AdsFixture {
protected:
    // Starts at 2, as level 1 has no flag here. It only sets flags and never clears one, so a case
    // that needs fewer open levels has to start from fresh settings.
    void openLevels(int upTo) {
        for (int n = 2; n <= upTo; ++n) {
            Settings::setInt(levelDurumuKey(n), 1);
        }
    }
    std::vector<int> openLevelFlags() {
        std::vector<int> open;
        for (int n = 2; n <= kLevelCount; ++n) {
            if (Settings::getInt(levelDurumuKey(n)) != 0) {
                open.push_back(n);
            }
        }
        return open;
    }
    RewardReklam* reward() { return component<RewardReklam>("/RewardReklam"); }
    // Presses skip on the grid and lets the viewer watch the video when it comes.
    void skipAndWatch() {
        ASSERT_TRUE(UiSystem::clickAt("/Canvas/SkipButton"));
        // The press stores the wish before any video is shown. The reward later reads this flag to
        // choose between the level skip and coins.
        EXPECT_EQ(Settings::getInt("Skip"), 1);
        AdId ad = reward()->rewardedReklam;
        // The video has to come later than 2.9 s and within 4 s; a result of -1 for no show fails
        // as well.
        ASSERT_GT(secondsUntilShown(ad, 4), 2.9);
        net->watch(ad);
    }
};

TEST_F(RewardsTest, SkipOpensTheLevelAfterTheHighestOpenOneAndStartsIt) {
    struct Case {
        const char* label;
        int openUpTo;
        int levelAc; // expected; the stored one before is 33
    };
    // With 7 open the reward opens level 8 and selects it. With all 40 open there is no next
    // level, so the stored 33 has to survive.
    const Case cases[] = {
        {"1 ... 7 open", 7, 8},
        {"1 ... 15 open", 15, 16},
        {"1 ... 40 open: nothing past 40", 40, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::useInMemory();
        openLevels(c.openUpTo);
        Settings::setInt("LevelAc", 33);
        net->fillAtOnce = true;
        open("Level Selects");
        skipAndWatch();
        EXPECT_GT(secondsUntilScene("Levels", 1), 0);
        EXPECT_EQ(Settings::getInt("Skip"), 0);
        EXPECT_EQ(Settings::getInt("LevelAc"), c.levelAc);
        std::vector<int> expected;
        // For 7 the bound is max(7, 8) = 8, so flags 2 to 8 are expected. For 40 the unchanged 33
        // counts as 0, the bound is max(40, 0) = 40, and no flag is added.
        for (int n = 2; n <= std::max(c.openUpTo, c.levelAc == 33 ? 0 : c.levelAc); ++n) {
            expected.push_back(n);
        }
        EXPECT_EQ(openLevelFlags(), expected);
        SceneManager::reset();
    }
}

// A skip whose video was closed early is over: the coin video the player asks for next pays
// coins, not a skip they gave up on.
TEST_F(RewardsTest, AnAbandonedSkipExpiresWithItsVideoAndTheNextRewardPaysCoins) {
    openLevels(7);
    Settings::setInt("Coins", 100);
    net->fillAtOnce = true;
    open("Level Selects");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/SkipButton"));
    AdId ad = reward()->rewardedReklam;
    ASSERT_GT(secondsUntilShown(ad, 4), 0);
    net->closeEarly(ad);
    // The grid comes back 8.24 s after the press, with nothing opened.
    seconds(5.3);
    EXPECT_EQ(sceneName(), "Level Selects");
    EXPECT_TRUE(active("/Canvas/ScrollArea"));
    EXPECT_TRUE(active("/Canvas/SkipButton"));
    EXPECT_FALSE(active("/Canvas/WaitText"));
    EXPECT_EQ(Settings::getInt("Skip"), 0);
    EXPECT_EQ(openLevelFlags().back(), 7);

    open("Giris");
    frames(1);
    call("/RewardReklam#RewardReklam.RewardReklamGoster");
    net->watch(reward()->rewardedReklam);
    frames(1);
    EXPECT_EQ(sceneName(), "Giris");
    EXPECT_EQ(Settings::getInt("Coins"), 110);
    EXPECT_EQ(openLevelFlags().back(), 7);
}

// A skip that was never shown (no video came) is dropped too.
TEST_F(RewardsTest, ASkipWithoutAVideoIsDropped) {
    openLevels(7);
    open("Level Selects");
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/SkipButton")); // the network fills nothing
    EXPECT_EQ(Settings::getInt("Skip"), 1);
    seconds(16);
    EXPECT_EQ(Settings::getInt("Skip"), 0);
    EXPECT_EQ(openLevelFlags().back(), 7);
}

// With no video coming, the grid stays hidden through the whole wait after the show request
// (5.25 s of real time, also with the game's time stopped) and only then comes back.
TEST_F(RewardsTest, TheSkipKeepsTheGridHiddenForTheWholeWaitAfterItsRequest) {
    openLevels(7);
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        open("Level Selects");
        Time::setTimeScale(timeScale);
        ASSERT_TRUE(UiSystem::clickAt("/Canvas/SkipButton"));
        // 2.64 + 0.25 + 0.1 s of messages, then the show request: its wait for the video runs.
        EXPECT_EQ(reward()->rewardedShowSequence, 0u);
        seconds(3.0);
        ASSERT_TRUE(active("/Canvas/WaitText"));
        EXPECT_NE(reward()->rewardedShowSequence, 0u) << "the video asked for";
        auto hidden = [&] {
            return !active("/Canvas/ScrollArea") && !active("/Canvas/BackButton") &&
                   !active("/Canvas/SkipButton");
        };
        seconds(2.5); // mid-wait
        EXPECT_TRUE(hidden());
        EXPECT_TRUE(active("/Canvas/WaitText"));
        seconds(2.6); // 5.1 s into the wait
        EXPECT_TRUE(hidden()) << "still waiting for the video";
        seconds(0.3);
        EXPECT_FALSE(hidden()) << "back after 5.25 s";
        EXPECT_FALSE(active("/Canvas/WaitText"));
        EXPECT_EQ(Settings::getInt("Skip"), 1);
        EXPECT_EQ(sceneName(), "Level Selects");
        Time::setTimeScale(1);
    }
}

TEST_F(RewardsTest, ACoinRewardPaysTenWithItsPopupAndRemovesThePlacement) {
    Settings::setInt("Coins", 100);
    net->fillAtOnce = true;
    open("Giris");
    frames(1);
    call("/RewardReklam#RewardReklam.RewardReklamGoster");
    net->watch(reward()->rewardedReklam);
    // Delivers the reward and the close together; the coins, their label and the removal of the
    // placement are all done within this frame.
    frames(1);
    EXPECT_EQ(Settings::getInt("Coins"), 110);
    EXPECT_EQ(component<UIText>("/Canvas/Coins/Amount")->text, "110");
    EXPECT_EQ(findByPath("/RewardReklam"), nullptr);
    frames(1); // the kit opens its popup a frame later
    auto* popup = component<Velkora::Game::Popups::AlertPopup>("/PopupScene/AlertPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title->text, "Reward");
    EXPECT_EQ(popup->text->text, "You earned 10 coins!");
    EXPECT_FALSE(active("/PopupScene/Dimmer"));
    ASSERT_TRUE(UiSystem::clickAt("/PopupScene/AlertPopup/Box/OK"));
    frames(1);
    EXPECT_EQ(findByPath("/PopupScene/AlertPopup"), nullptr);
}

// The home screen's video button takes a press only with a video loaded and says so until then;
// after each payment it comes back with the next video, without leaving the screen.
TEST_F(RewardsTest, TheWatchButtonWaitsForAVideoAndComesBackAfterEachPayment) {
    Settings::setInt("Coins", 0);
    open("Giris");
    frames(1);
    auto* button = component<UIButton>("/Canvas/Video/WatchButton");
    auto* caption = component<UIText>("/Canvas/Video/WatchButton/Label");
    auto* watch = component<WatchVideoButton>("/WatchVideo");
    ASSERT_TRUE(button && caption && watch);
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(watch->placement);
        const AdId ad = watch->placement->rewardedReklam;
        ASSERT_NE(ad, 0u) << "the placement has asked for its video";
        EXPECT_FALSE(button->interactable);
        EXPECT_EQ(caption->text, "No video yet");
        net->fill(ad);
        frames(1);
        EXPECT_TRUE(button->interactable);
        EXPECT_EQ(caption->text, "Watch video");
        ASSERT_TRUE(UiSystem::clickAt("/Canvas/Video/WatchButton"));
        frames(1);
        ASSERT_TRUE(shown(ad));
        net->watch(ad);
        frames(3); // paid; the placement goes at the frame's end, its copy asks for the next
        EXPECT_EQ(Settings::getInt("Coins"), 10 * video);
        EXPECT_EQ(component<UIText>("/Canvas/Coins/Amount")->text, std::to_string(10 * video));
        ASSERT_TRUE(UiSystem::clickAt("/PopupScene/AlertPopup/Box/OK"));
        frames(1);
    }
}

TEST_F(RewardsTest, BadRewardsCreateNoCoins) {
    Settings::setInt("Coins", 100);
    open("Giris");
    RewardReklam* r = reward();
    LogCapture log;
    // A reward handed over twice before the placement has gone pays once.
    r->RewardedVideoOdullendir(r->rewardedReklam, {});
    // Called directly, so the service's own check for doubles is not in play and the placement
    // itself has to refuse. No frame runs between the two calls, which keeps the placement alive
    // for the second.
    r->RewardedVideoOdullendir(r->rewardedReklam, {});
    EXPECT_EQ(Settings::getInt("Coins"), 110);
    // A video no one asked this placement to show pays nothing: the service drops it.
    open("Giris");
    // The scene was opened again to get a new placement. Its video was never shown, so the event
    // does not fit the ad's state and the handler is not reached.
    AdService::post({AdEventKind::Earned, reward()->rewardedReklam, {}});
    frames(1);
    EXPECT_EQ(Settings::getInt("Coins"), 110);
    // Content that pays a negative amount pays nothing.
    reward()->rewardcoins = -30;
    reward()->RewardedVideoOdullendir(0, {});
    EXPECT_EQ(Settings::getInt("Coins"), 110);
    // Three rewards were refused above, the repeated one, the one for an unshown video and the
    // negative one, and three lines are expected in the log.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(RewardsTest, TheCallbackOfTheShowRequestIsCalledOnceWithTheReward) {
    open("Giris");
    int calls = 0;
    double amount = 0;
    // Nothing has been filled, so the request only stores its callback and waits. The reward is
    // then handed over by hand.
    reward()->RewardedReklamGoster([&](const AdReward& r) {
        ++calls;
        amount = r.amount;
    });
    reward()->RewardedVideoOdullendir(0, AdReward{"coins", 7});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(amount, 7);
    // The callback is dropped once used, so a later reward cannot call it again with captures that
    // may be gone.
    EXPECT_FALSE(reward()->odulDelegate);
}

class RemoveAdsTest : public AdsFixture {
protected:
    RemoveAdsSistemi* shop() { return component<RemoveAdsSistemi>("/RemoveAdsSistemi"); }
};

TEST_F(RemoveAdsTest, ExactlyThePriceBuysItLeavesNothingAndGoesBackToTheFirstScene) {
    Settings::setInt("Coins", 150);
    net->fillAtOnce = true;
    open("Giris");
    ASSERT_EQ(shop()->RemoveAdsFiyati, 150);
    LogCapture log;
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/Offer/BuyButton"));
    EXPECT_EQ(Settings::getInt("Coins"), 0);
    EXPECT_EQ(Settings::getInt("RemoveAdsdurumu"), 1);
    EXPECT_EQ(component<UIText>("/Canvas/Coins/Amount")->text, "0");
    EXPECT_FALSE(active("/Canvas/Offer"));
    EXPECT_TRUE(active("/Canvas/AdsRemoved"));
    EXPECT_FALSE(active("/Canvas/NotEnoughCoins"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"no ads purchased"});
    frames(1);
    EXPECT_EQ(sceneName(), SceneManager::buildOrder().front());
    // From then on: no banner, every ad-related object hidden, the offer gone.
    EXPECT_GT(secondsUntilScene("Giris"), 0);
    frames(1);
    EXPECT_EQ(component<BannerReklam>("/BannerReklam")->BannerReklami, 0u);
    EXPECT_FALSE(active("/Canvas/AdNote"));
    EXPECT_FALSE(active("/Canvas/Offer"));
    EXPECT_TRUE(active("/Canvas/NoAds")) << "the offer's column says ads are gone";
    EXPECT_TRUE(active("/Canvas/AdsRemoved")) << "the purchase confirmed after the reload";
    ASSERT_TRUE(UiSystem::clickAt("/Canvas/AdsRemoved/Box/Close"));
    EXPECT_FALSE(active("/Canvas/AdsRemoved"));
    open("Giris");
    frames(1);
    EXPECT_FALSE(active("/Canvas/AdsRemoved")) << "once";
    EXPECT_TRUE(active("/Canvas/NoAds"));
}

TEST_F(RemoveAdsTest, WhatDoesNotSellChangesNoCoins) {
    struct Case {
        const char* label;
        int coins;
        int price;
        int removedBefore;
        bool notEnoughShown;
    };
    // At 149 coins the price is missed by one. A price of -5 taken from 10 coins would give 15, so
    // it must be refused, and without the notice, as coins are not what is lacking. The last row
    // has enough coins but nothing left to buy.
    const Case cases[] = {
        {"one coin short", 149, 150, 0, true},
        {"negative price in content", 10, -5, 0, false},
        {"already removed", 500, 150, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Settings::useInMemory();
        Settings::setInt("Coins", c.coins);
        Settings::setInt("RemoveAdsdurumu", c.removedBefore);
        open("Giris");
        shop()->RemoveAdsFiyati = c.price;
        // Calls the handler instead of clicking, because the offer is hidden once ads are removed
        // and the button could not be reached in that row.
        call("/RemoveAdsSistemi#RemoveAdsSistemi.RemoveAdsBuyButton");
        // A successful purchase changes the scene a frame later, so without this frame the check
        // of the scene name would prove nothing.
        frames(1);
        EXPECT_EQ(Settings::getInt("Coins"), c.coins);
        EXPECT_EQ(Settings::getInt("RemoveAdsdurumu"), c.removedBefore);
        EXPECT_EQ(active("/Canvas/NotEnoughCoins"), c.notEnoughShown);
        EXPECT_EQ(sceneName(), "Giris");
        SceneManager::reset();
    }
}

} // namespace
} // namespace jobsite::game::test
