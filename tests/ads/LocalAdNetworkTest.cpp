// The desktop's house-ad network: its policy words, fill and delay, its viewers, and the
// screen it draws.
#include "engine/ads/LocalAdNetwork.h"

#include "engine/ads/AdService.h"
#include "engine/input/Input.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace jobsite::test {
namespace {

// Each row is applied to a fresh policy, so a value the text does not set shows its default: a
// fill of 1, a delay of 1 s and the player as viewer.
TEST(AdPolicyTest, WordsAndTheirErrors) {
    struct Case {
        const char* text;
        bool ok;
        double fill, delay;
        AdViewer viewer;
    };
    // Words may be split by spaces or commas, and some stand alone without a value. The rejected
    // rows all expect the defaults, even "fill=1 bogus", whose first word is valid.
    const Case cases[] = {
        {"fill=1 delay=0.5 viewer=watch", true, 1, 0.5, AdViewer::Watch},
        {"nofill,close-early", true, 0, 1, AdViewer::CloseEarly},
        {"fill=0.25 viewer=player", true, 0.25, 1, AdViewer::Player},
        {"fill=2", false, 1, 1, AdViewer::Player},
        {"delay=-1", false, 1, 1, AdViewer::Player},
        {"viewer=sleep", false, 1, 1, AdViewer::Player},
        {"fill=1 bogus", false, 1, 1, AdViewer::Player}, // nothing applied from a bad line
        {"", false, 1, 1, AdViewer::Player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AdPolicy p;
        std::string error;
        EXPECT_EQ(p.apply(c.text, error), c.ok);
        // The error text is filled exactly when the line is refused, so callers can rely on either
        // sign.
        EXPECT_EQ(error.empty(), c.ok);
        EXPECT_DOUBLE_EQ(p.fillRate, c.fill);
        EXPECT_DOUBLE_EQ(p.delaySeconds, c.delay);
        EXPECT_EQ(p.viewer, c.viewer);
    }
}

// Runs the real desktop network under the service, with fresh scenes and UI for each test, and
// moves time on by hand through frames().
class LocalAdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerEngineTypes();
        SceneManager::reset();
        UiSystem::reset();
        AdService::reset();
        auto n = std::make_unique<LocalAdNetwork>();
        net = n.get();
        AdService::useNetwork(std::move(n));
    }
    void TearDown() override {
        AdService::reset();
        SceneManager::reset();
    }
    void configure(const std::string& policy) {
        std::string error;
        // A fatal assertion inside a helper leaves only the helper, so a test with a refused
        // policy is marked failed but runs on.
        ASSERT_TRUE(AdService::configure(policy, error)) << error;
    }
    // Frames of 0.1 s of real time: the event phase and the end of the frame.
    void frames(int n) {
        // Pointer input comes first, then 0.1 s of network time with the events due, then the
        // removal of destroyed objects. The removal is what lets findByPath() return null for a
        // closed screen in the same frame.
        for (int i = 0; i < n; ++i) {
            UiSystem::processPointer();
            AdService::deliverEvents(0.1);
            SceneManager::persistent().flushDestroyed();
        }
    }
    // Allows a single frame for the answer, so the policy must be configured with no delay first.
    // The handlers append a letter each, which records the order of the events as well as their
    // number.
    AdId loadedRewarded() {
        AdId id = AdService::createRewarded("r");
        AdService::subscribeEarned(id, this, [this](AdId, const AdReward&) { events += "E"; });
        AdService::subscribeClosed(id, this, [this](AdId, const AdEventArgs&) { events += "C"; });
        AdService::load(id, {});
        frames(1);
        EXPECT_TRUE(AdService::isLoaded(id));
        return id;
    }
    // A missing object and an inactive one both read as "(hidden)". An active object at the path
    // must carry a UIText.
    std::string text(const std::string& path) {
        auto* o = dynamic_cast<SceneObject*>(findByPath(path));
        return o && o->activeInHierarchy() ? o->getComponent<UIText>()->text : "(hidden)";
    }

    LocalAdNetwork* net = nullptr;
    std::string events;
};

TEST_F(LocalAdNetworkTest, DelayAndFillRateDecideTheAnswers) {
    configure("fill=0.5 delay=0.3");
    std::vector<AdId> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(AdService::createInterstitial("i"));
        AdService::load(ids.back(), {});
    }
    // Two frames make 0.2 s, short of the 0.3 s delay; the third frame below reaches it and all
    // four requests are answered together.
    frames(2);
    for (AdId id : ids) {
        EXPECT_TRUE(AdService::state(id)->loading) << "0.2 s of 0.3";
    }
    frames(1);
    std::vector<bool> loaded;
    for (AdId id : ids) {
        EXPECT_FALSE(AdService::state(id)->loading);
        loaded.push_back(AdService::isLoaded(id));
    }
    // A rate of one half is met in a fixed pattern, not by chance: requests 1 and 3 stay empty, 2
    // and 4 are filled.
    EXPECT_EQ(loaded, (std::vector<bool>{false, true, false, true}));
}

TEST_F(LocalAdNetworkTest, ScriptedViewersWatchOrCloseEarly) {
    struct Case {
        const char* policy;
        int framesToClose;
        const char* events;
    };
    // With frames of 0.1 s a 2 s video takes 20 frames, and the viewer who closes early leaves at
    // half of it, after 10. One more frame is needed because the first only puts the screen up, so
    // the close arrives in frame 21 or 11.
    const Case cases[] = {
        {"delay=0 viewer=watch video=2", 20, "EC"},
        {"delay=0 viewer=close video=2", 10, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        events.clear();
        configure(c.policy);
        AdId id = loadedRewarded();
        AdService::show(id);
        frames(c.framesToClose); // the first frame puts the screen up
        EXPECT_EQ(events, "");
        frames(1);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(net->showing(), 0u);
        EXPECT_EQ(findByPath("/HouseAds/Screen"), nullptr);
    }
}

TEST_F(LocalAdNetworkTest, ThePlayerSeesTheCountdownAndClosesWithTheControl) {
    configure("delay=0 viewer=player countdown=2");
    AdId id = AdService::createInterstitial("i");
    int closes = 0;
    AdService::subscribeClosed(id, this, [&](AdId, const AdEventArgs&) { ++closes; });
    AdService::load(id, {});
    frames(1);
    Input::setCursorLocked(true); // an orbit camera holds the pointer
    Input::setCursorVisible(false);
    AdService::show(id);
    frames(1);
    EXPECT_FALSE(Input::cursorLocked()) << "the player needs the pointer for the close control";
    EXPECT_TRUE(Input::cursorVisible());
    EXPECT_EQ(text("/HouseAds/Screen/Countdown"), "Close in 2");
    EXPECT_FALSE(UiSystem::clickAt("/HouseAds/Screen/Close")) << "no close before the countdown";
    // The first frame showed the full 2 s, so ten more bring the count to 1 and another ten use it
    // up. The 3 s after that prove that this viewer setting never closes the ad by itself.
    frames(10);
    EXPECT_EQ(text("/HouseAds/Screen/Countdown"), "Close in 1");
    frames(10);
    EXPECT_EQ(text("/HouseAds/Screen/Countdown"), "(hidden)");
    frames(30);
    EXPECT_EQ(closes, 0) << "the player has not closed it";
    EXPECT_TRUE(UiSystem::clickAt("/HouseAds/Screen/Close"));
    frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(findByPath("/HouseAds/Screen"), nullptr);
    EXPECT_TRUE(Input::cursorLocked()) << "and the camera gets it back";
    EXPECT_FALSE(Input::cursorVisible());
    // The cursor state is global and the fixture does not reset it, so the test puts back the
    // free, visible pointer for those that follow.
    Input::setCursorLocked(false);
    Input::setCursorVisible(true);
}

TEST_F(LocalAdNetworkTest, TheRewardBarCountsDownAndAnEarlyCloseForfeitsTheReward) {
    configure("delay=0 viewer=player video=3");
    AdId id = loadedRewarded();
    AdService::show(id);
    // One frame puts the screen up and ten make 1 s, which leaves 2 of the 3 s. Here the close
    // control already works during the video, and using it gives a close without a reward.
    frames(11);
    EXPECT_EQ(text("/HouseAds/Screen/RewardBar/Label"), "Reward in 2 s");
    EXPECT_TRUE(UiSystem::clickAt("/HouseAds/Screen/Close"));
    frames(1);
    EXPECT_EQ(events, "C");
}

TEST_F(LocalAdNetworkTest, TheBannerDrawsWhileAnyShownBannerIsLoaded) {
    configure("delay=0");
    AdId banner = AdService::createBanner("b", kStandardBanner, AdPosition::Top);
    AdService::showBanner(banner);
    frames(1);
    EXPECT_EQ(findByPath("/HouseAds/Banner"), nullptr) << "not requested yet";
    AdService::load(banner, {});
    frames(2);
    EXPECT_NE(findByPath("/HouseAds/Banner"), nullptr);
    // Hiding is enough to take the drawing down; the ad itself is not destroyed.
    AdService::hideBanner(banner);
    frames(1);
    EXPECT_EQ(findByPath("/HouseAds/Banner"), nullptr);
}

} // namespace
} // namespace jobsite::test
