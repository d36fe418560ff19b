// The ad service's bookkeeping and what it keeps from the game: events that do not fit the
// ad's state never reach a handler.
#include "engine/ads/AdService.h"

#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace jobsite::test {
namespace {

// Gives each test a service with one rewarded ad, whose earned and closed events are counted. Both
// handlers are subscribed with the fixture's address as key, which is what a test passes to
// unsubscribe them.
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The service is static and outlives a test, so its ads and handlers are cleared before
        // the new network goes in and again in TearDown.
        AdService::reset();
        auto n = std::make_unique<ScriptedAdNetwork>();
        // The service takes over the network, and this borrowed pointer is how the tests script
        // it. It has to be read before the move empties n.
        net = n.get();
        AdService::useNetwork(std::move(n));
        rewarded = AdService::createRewarded("unit-r");
        AdService::subscribeEarned(rewarded, this, [this](AdId, const AdReward&) { ++earned; });
        AdService::subscribeClosed(rewarded, this, [this](AdId, const AdEventArgs&) { ++closed; });
    }
    void TearDown() override { AdService::reset(); }
    void deliver() { AdService::deliverEvents(1.0 / 60); }

    ScriptedAdNetwork* net = nullptr;
    AdId rewarded = 0;
    int earned = 0;
    int closed = 0;
};

TEST_F(AdServiceTest, LoadShowWatchAndTheAdIsUsedUp) {
    AdService::load(rewarded, AdService::buildRequest());
    // Loading only sends the request. The ad becomes loaded when the network's answer has been
    // posted by fill() and then handed out by deliver().
    EXPECT_FALSE(AdService::isLoaded(rewarded));
    net->fill(rewarded);
    deliver();
    ASSERT_TRUE(AdService::isLoaded(rewarded));
    AdService::show(rewarded);
    EXPECT_FALSE(AdService::isLoaded(rewarded)); // a shown ad cannot be shown again
    EXPECT_EQ(net->shows, std::vector<AdId>{rewarded});
    // Watching to the end yields two events, the reward and the close, and both are counted after
    // a single delivery.
    net->watch(rewarded);
    EXPECT_EQ(earned, 0) << "events wait for the event phase";
    deliver();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdServiceTest, EventsThatDoNotFitTheAdAreDroppedWithALogLine) {
    LogCapture log;
    // A close and a reward before the ad ever loaded or showed.
    net->closeEarly(rewarded);
    // Posting straight to the service goes round the scripted network, so a reward can be made up
    // for an ad that is not showing.
    AdService::post({AdEventKind::Earned, rewarded, {}});
    // A load answer nobody asked for.
    net->fill(rewarded);
    deliver();
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(AdService::isLoaded(rewarded));
    // A show before load does nothing.
    AdService::show(rewarded);
    EXPECT_TRUE(net->shows.empty());
    // A reward arriving twice for one showing pays once.
    AdService::load(rewarded, {});
    net->fill(rewarded);
    deliver();
    AdService::show(rewarded);
    AdService::post({AdEventKind::Earned, rewarded, {}});
    AdService::post({AdEventKind::Earned, rewarded, {}});
    net->closeEarly(rewarded);
    net->closeEarly(rewarded);
    deliver();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    // Six steps above are refused: the first close, reward and fill, the show before load, then
    // the second reward and the second close. The bound allows for extra lines but not for a
    // silent drop.
    EXPECT_GE(log.lines().size(), 6u);
    for (const std::string& l : log.lines()) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix of the line.
        EXPECT_EQ(l.rfind("ads: ", 0), 0u) << l;
    }
}

TEST_F(AdServiceTest, UnsubscribeRemovesTheKeysHandlersAndAThrowingHandlerSparesTheRest) {
    int other = 0;
    int key2 = 0;
    // Only the addresses of key2 and other matter as keys; they keep these handlers apart from the
    // fixture's own, which is removed below.
    AdService::subscribeEarned(rewarded, &key2,
                               [](AdId, const AdReward&) { throw std::runtime_error("broken"); });
    AdService::subscribeEarned(rewarded, &other, [&](AdId, const AdReward&) { ++other; });
    AdService::unsubscribeEarned(rewarded, this);
    AdService::load(rewarded, {});
    net->fill(rewarded);
    deliver();
    AdService::show(rewarded);
    net->watch(rewarded);
    // Capture begins just before the delivery that runs the handlers, so the one line expected is
    // the report of the exception and nothing from loading or showing.
    LogCapture log;
    deliver();
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(other, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("broken"), std::string::npos);
}

TEST_F(AdServiceTest, ADestroyedInterstitialHearsNothingMore) {
    AdId inter = AdService::createInterstitial("unit-i");
    int closes = 0;
    AdService::subscribeClosed(inter, this, [&](AdId, const AdEventArgs&) { ++closes; });
    AdService::load(inter, {});
    net->fill(inter);
    deliver();
    AdService::show(inter);
    AdService::destroy(inter);
    // The network still reports a close after the ad is gone. It has to end without a call to the
    // handler, although that was never unsubscribed.
    net->closeEarly(inter);
    deliver();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(AdService::isLoaded(inter));
    // Destroying frees the ad in the network even while it is on screen, unlike release(), which
    // the next test shows waiting for the close.
    EXPECT_EQ(net->released, std::vector<AdId>{inter});
    EXPECT_EQ(AdService::state(inter), nullptr) << "nothing is kept of a destroyed ad";
}

TEST_F(AdServiceTest, AReleasedAdIsForgottenButOneOnScreenOnlyAfterItsClose) {
    AdId banner = AdService::createBanner("unit-b", kStandardBanner, AdPosition::Top);
    AdService::showBanner(banner);
    AdService::load(rewarded, {});
    net->fill(rewarded);
    deliver();
    AdService::show(rewarded);
    // Counted while both the banner and the rewarded ad are known, hence the drop by two at the
    // end.
    size_t before = AdService::adCount();

    AdService::release(banner);
    EXPECT_EQ(AdService::state(banner), nullptr);
    AdService::release(rewarded);
    ASSERT_NE(AdService::state(rewarded), nullptr) << "the viewer is still watching";
    EXPECT_EQ(net->released, std::vector<AdId>{banner}) << "its screen stays up";
    net->watch(rewarded);
    deliver();
    // Letting go early does not cost the viewer the reward: the handlers still run, and the ad is
    // forgotten once its close has been delivered.
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdService::state(rewarded), nullptr);
    EXPECT_EQ(net->released, (std::vector<AdId>{banner, rewarded}));
    EXPECT_EQ(AdService::adCount(), before - 2);

    LogCapture log;
    AdService::release(rewarded); // owners may let go twice; a forgotten ad is no error
    AdService::release(0);
    // An event for a forgotten ad is ignored without a log line, whereas one that does not fit the
    // state of a known ad is logged.
    net->closeEarly(rewarded);
    deliver();
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace jobsite::test
