// The banner, interstitial and rewarded placements on the shipped home screen.
#include "game/ads/BannerReklam.h"
#include "game/ads/GecisReklam.h"
#include "game/ads/RewardReklam.h"
#include "tests/ads/AdsFixture.h"

namespace jobsite::game::test {
namespace {

// The placements are looked up by path on every call because opening a scene makes new ones. A
// pointer kept across open() would refer to the old scene's component.
class PlacementsTest : public AdsFixture {
protected:
    GecisReklam* gecis() { return component<GecisReklam>("/GecisReklam"); }
    RewardReklam* reward() { return component<RewardReklam>("/RewardReklam"); }
};

TEST_F(PlacementsTest, RemovedAdsTakeTheBannerAndInterstitialButNotTheVideo) {
    for (int removed : {0, 1}) {
        SCOPED_TRACE(removed);
        Settings::useInMemory();
        Settings::setInt("RemoveAdsdurumu", removed);
        // Requests are now answered without a fill() from the test, but the answer is still an
        // event, so a frame has to pass before the ad counts as loaded.
        net->fillAtOnce = true;
        open("Giris");
        frames(1);
        AdId banner = component<BannerReklam>("/BannerReklam")->BannerReklami;
        // An id of 0 means that no banner was created, so with ads removed nothing is even
        // requested for it.
        EXPECT_EQ(banner != 0, removed == 0);
        if (banner != 0) {
            EXPECT_TRUE(AdService::isLoaded(banner));
            EXPECT_TRUE(AdService::state(banner)->bannerVisible);
        }
        EXPECT_EQ(active("/Canvas/AdNote"), removed == 0); // RemoveAdsControl
        EXPECT_EQ(active("/Canvas/Offer"), removed == 0);
        // The interstitial is requested either way; shown only with ads.
        AdId inter = gecis()->GecisReklami;
        EXPECT_TRUE(AdService::isLoaded(inter));
        LogCapture log;
        call("/GecisReklam#GecisReklam.ReklamAc", 1);
        // The log line comes with ads removed too, which shows that the call itself ran and that
        // only the showing is held back.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Gecis Reklam Kodları Çalıştı"});
        // Longer than the 2.65 s the placement waits, so an interstitial that has not come by now
        // is not coming.
        seconds(4);
        EXPECT_EQ(shown(inter), removed == 0);
        // The coin video is not an ad to remove.
        call("/RewardReklam#RewardReklam.RewardReklamGoster");
        // No frame passes between the call and this check: a loaded video goes on screen within
        // the call, whatever the removal flag says.
        EXPECT_TRUE(shown(reward()->rewardedReklam));
        SceneManager::reset();
    }
}

TEST_F(PlacementsTest, TheBannerLeavesWithItsScene) {
    net->fillAtOnce = true;
    open("Giris");
    AdId banner = component<BannerReklam>("/BannerReklam")->BannerReklami;
    open("Level Selects");
    ASSERT_FALSE(net->bannerVisibility.empty());
    // The last visibility change recorded must be this banner being hidden, so it cannot stay over
    // the next screen.
    EXPECT_EQ(net->bannerVisibility.back(), std::make_pair(banner, false));
    EXPECT_EQ(AdService::state(banner), nullptr) << "and the service keeps nothing of it";
}

TEST_F(PlacementsTest, ThePlaySceneShowsItsInterstitialDuringTheFinishPanelsLoading) {
    for (const char* control : {"NextLevelButton", "ReplayButton"}) {
        SCOPED_TRACE(control);
        net->fillAtOnce = true;
        Settings::setInt("LevelAc", 4);
        open("Levels");
        frames(1);
        EXPECT_NE(component<BannerReklam>("/BannerReklam")->BannerReklami, 0u);
        AdId inter = gecis()->GecisReklami;
        // The panel is switched on directly, which spares the test from playing the level to its
        // end.
        at("/Level4/UI/FinishPanel")->setActive(true);
        ASSERT_TRUE(UiSystem::clickAt(std::string("/Level4/UI/FinishPanel/Box/") + control));
        // The helper returns -1 when the limit passes, so this one check sets both bounds: later
        // than 2.6 s and no later than 2.9 s.
        EXPECT_GT(secondsUntilShown(inter, 2.9), 2.6) << "before the scene goes";
        SceneManager::reset();
    }
}

// Each screen makes its banner, interstitial and video again; a long session must not keep
// the ones of every screen it left.
TEST_F(PlacementsTest, ScreensLeftBehindLeaveNoAdsInTheService) {
    net->fillAtOnce = true;
    auto round = [&] {
        for (const char* scene : {"Giris", "Level Selects"}) {
            open(scene);
            frames(2);
        }
    };
    round();
    // The baseline is taken after a full round because the ads of the screen still open count as
    // well. Every round ends on the same screen, so an equal count means that the earlier screens
    // left nothing.
    size_t kept = AdService::adCount();
    for (int i = 0; i < 3; ++i) {
        round();
    }
    EXPECT_EQ(AdService::adCount(), kept);
}

TEST_F(PlacementsTest, AnInterstitialOnScreenOutlivesItsSceneUntilClosed) {
    net->fillAtOnce = true;
    open("Giris");
    frames(1);
    AdId inter = gecis()->GecisReklami;
    call("/GecisReklam#GecisReklam.ReklamAc", 1);
    ASSERT_GT(secondsUntilShown(inter, 3), 0);
    open("Level Selects");
    frames(1);
    ASSERT_NE(AdService::state(inter), nullptr);
    EXPECT_TRUE(AdService::state(inter)->showing);
    // While the viewer is looking at the ad, the network must not be told to free it, although the
    // placement that asked for it has gone with its scene. The close event completes the release.
    EXPECT_EQ(std::count(net->released.begin(), net->released.end(), inter), 0);
    net->closeEarly(inter);
    frames(1);
    EXPECT_EQ(AdService::state(inter), nullptr);
}

TEST_F(PlacementsTest, ReklamAcFalseDoesNothingAtAll) {
    net->fillAtOnce = true;
    open("Giris");
    LogCapture log;
    call("/GecisReklam#GecisReklam.ReklamAc", 0);
    // Stricter than seeing no ad: not even the delayed sequence may start.
    EXPECT_EQ(sequences().runningCount(), 0u);
    seconds(4);
    EXPECT_TRUE(net->shows.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlacementsTest, InterstitialComesAfter265SecondsOfRealTimeAtAnyTimeScale) {
    // A scale of 0 stands for a paused game, where a wait in scaled time would never end.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        net->fillAtOnce = true;
        open("Giris");
        frames(1);
        Time::setTimeScale(scale);
        AdId inter = gecis()->GecisReklami;
        call("/GecisReklam#GecisReklam.ReklamAc", 1);
        // The wait is 2.65 s. Showing can only be noticed at a frame boundary, so the tolerance is
        // one and a half frames.
        EXPECT_NEAR(secondsUntilShown(inter, 4), 2.65, 1.5 * kFrameSeconds);
        // The scale is global and has to be back at 1 before the next scene is opened.
        Time::setTimeScale(1);
        SceneManager::reset();
    }
}

TEST_F(PlacementsTest, TwoRequestsShowTwoInterstitialsOneAfterTheClosedOneIsReplaced) {
    open("Giris"); // nothing fills until the test says so
    AdId first = gecis()->GecisReklami;
    net->fill(first);
    call("/GecisReklam#GecisReklam.ReklamAc", 1);
    seconds(1);
    call("/GecisReklam#GecisReklam.ReklamAc", 1);
    // Now 2.7 s after the first call, past its 2.65 s wait, but only 1.7 s after the second, so
    // just one interstitial can be up.
    seconds(1.7);
    ASSERT_TRUE(shown(first));
    seconds(1.5); // the second finds the shown one used up and waits, without a time limit
    // The second call is now 3.2 s old and its fixed wait is over, but its ad has been used, so
    // nothing more may be shown.
    EXPECT_EQ(net->shows.size(), 1u);
    net->closeEarly(first); // closing requests a new one
    frames(1);
    AdId second = gecis()->GecisReklami;
    ASSERT_NE(second, first);
    EXPECT_EQ(net->released, std::vector<AdId>{first});
    net->fill(second);
    // Two frames suffice because the fixed wait is already spent; the pending request only needed
    // a loaded ad.
    frames(2);
    EXPECT_TRUE(shown(second));
}

TEST_F(PlacementsTest, LoadedVideoShowsAtOnceWithoutAWait) {
    net->fillAtOnce = true;
    open("Giris");
    frames(1);
    call("/RewardReklam#RewardReklam.RewardReklamGoster");
    EXPECT_TRUE(shown(reward()->rewardedReklam));
    // A sequence id of 0 means that no wait is running.
    EXPECT_EQ(reward()->rewardedShowSequence, 0u);
}

TEST_F(PlacementsTest, AVideoThatIsNotLoadedIsAwaitedUpTo12Seconds) {
    struct Case {
        const char* label;
        double fillAfter; // seconds after the request; < 0: never
        bool shownAtAll;
    };
    // The limit is 12 s. A fill at 11.9 s still gets shown, while one at 12.2 s loads an ad that
    // stays off screen because the wait has ended.
    const Case cases[] = {
        {"loads after 5 s", 5, true},
        {"loads after 11.9 s", 11.9, true},
        {"loads after 12.2 s", 12.2, false},
        {"never loads", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        open("Giris");
        AdId ad = reward()->rewardedReklam;
        call("/RewardReklam#RewardReklam.RewardReklamGoster");
        EXPECT_NE(reward()->rewardedShowSequence, 0u);
        if (c.fillAfter >= 0) {
            seconds(c.fillAfter);
            net->fill(ad);
        }
        // Longer than the whole limit by itself, so even the row without a fill has run out when
        // the checks follow.
        seconds(14);
        EXPECT_EQ(shown(ad), c.shownAtAll);
        EXPECT_EQ(reward()->rewardedShowSequence, 0u);
        // Waiting does not send a second request for the same ad, whether or not the first is
        // answered.
        EXPECT_EQ(requestsOf(ad), 1);
        SceneManager::reset();
    }
}

TEST_F(PlacementsTest, ARequest20SecondsOldIsReplacedBeforeTheWait) {
    for (double age : {19.0, 20.0}) {
        SCOPED_TRACE(age);
        open("Giris");
        AdId old = reward()->rewardedReklam;
        // The field holds the moment the request goes stale, 20 s after it was made, so taking 20
        // off gives the time of the request.
        float requestedAt = reward()->rewardedVideoIstekTimeoutZamani - 20;
        while (Time::realtimeSinceStartup() < requestedAt + age) {
            frames(1);
        }
        call("/RewardReklam#RewardReklam.RewardReklamGoster");
        AdId now = reward()->rewardedReklam;
        // The boundary belongs to the replacement: at 19 s the old ad is kept, at 20 s a new one
        // is requested.
        EXPECT_EQ(now != old, age >= 20);
        if (now != old) {
            EXPECT_NEAR(reward()->rewardedVideoIstekTimeoutZamani,
                        Time::realtimeSinceStartup() + 20, 1e-3);
        }
        net->fill(now); // the wait takes the ad held when it starts
        frames(2);
        EXPECT_TRUE(shown(now));
        SceneManager::reset();
    }
}

TEST_F(PlacementsTest, ASecondShowRequestRestartsTheWait) {
    open("Giris");
    AdId ad = reward()->rewardedReklam;
    call("/RewardReklam#RewardReklam.RewardReklamGoster");
    SequenceId first = reward()->rewardedShowSequence;
    seconds(8);
    call("/RewardReklam#RewardReklam.RewardReklamGoster");
    EXPECT_NE(reward()->rewardedShowSequence, first);
    EXPECT_FALSE(sequences().isRunning(first));
    // If the first wait were still the one that counts, its 12 s would be over. The second has 5 s
    // left, so the fill below is in time.
    seconds(7); // 15 s after the first request, 7 after the second
    net->fill(ad);
    frames(2);
    EXPECT_TRUE(shown(ad));
}

TEST_F(PlacementsTest, EveryDismissedVideoIsReplacedEarnedOrNot) {
    net->fillAtOnce = true;
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        open("Giris");
        frames(1);
        AdId ad = reward()->rewardedReklam;
        call("/RewardReklam#RewardReklam.RewardReklamGoster");
        watched ? net->watch(ad) : net->closeEarly(ad);
        frames(1);
        // A watched video pays and the placement goes; the closed event still requests.
        EXPECT_NE(net->requests.back(), ad);
        // Only the paid placement removes itself; after an early close it stays, ready to offer
        // the replacement.
        EXPECT_EQ(findByPath("/RewardReklam") == nullptr, watched);
        SceneManager::reset();
    }
}

TEST_F(PlacementsTest, AnEmptyUnitIdNeverRequests) {
    open("Giris");
    RewardReklam* r = reward();
    // Cleared after opening, because the scene makes its own request with the real id. The count
    // taken next therefore includes that one, and neither method may add to it.
    r->rewardedVideoID.clear();
    size_t before = net->requests.size();
    r->RewardedReklamYukle();
    r->RewardedReklamAl();
    EXPECT_EQ(net->requests.size(), before);
}

} // namespace
} // namespace jobsite::game::test
