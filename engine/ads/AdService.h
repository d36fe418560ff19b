#pragma once
// The ad service the game's placements talk to: banner, interstitial and rewarded ads by id,
// served by one AdNetwork (the local house-ad network on desktop, a scripted one in tests).
// Everything runs on the main thread. Events from the network are queued and handed to the
// subscribed handlers in deliverEvents(), the frame's event phase. The service checks what a
// network reports: a closed or earned event for an ad that is not on screen, or a second
// reward for one showing, is logged and dropped, so a handler never sees it.
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace jobsite {

enum class AdEventKind : uint8_t { Loaded, LoadFailed, Closed, Earned };

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdId id = 0;
    AdReward reward;
};

// What the service knows of one ad; for tests, dumps and the networks.
struct AdState {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    bool loading = false;
    bool loaded = false;
    bool showing = false;       // full screen now
    bool bannerVisible = false; // shown and not hidden (it draws once loaded)
    bool rewardGiven = false;   // during the current show
    bool released = false;      // on screen when its owner let go: forgotten once it closes
    int loadRequests = 0;
    int shows = 0;
};

class AdService {
public:
    // The completion callback runs in the next event phase; calling this again is harmless.
    static void initialize(std::function<void()> onComplete = {});
    static AdRequest buildRequest() { return {}; }

    static AdId createBanner(const std::string& unitId, AdSize size, AdPosition position);
    static AdId createInterstitial(const std::string& unitId);
    static AdId createRewarded(const std::string& unitId);

    // A new request for any format; a loaded ad that is requested again stays loaded until the
    // network answers.
    static void load(AdId id, const AdRequest& request);
    static bool isLoaded(AdId id);
    // Interstitial and rewarded: full screen, when loaded (a show before that is logged and
    // does nothing). Showing uses the ad up: it is no longer loaded.
    static void show(AdId id);
    static void showBanner(AdId id);
    static void hideBanner(AdId id);
    // Interstitials only; later events for it are dropped and the service forgets it.
    static void destroy(AdId id);
    // Any format: the owner is done with the ad (its placement is going). A banner is taken
    // off; an ad on screen stays up until the viewer closes it, its handlers still hear that
    // close, and then it is forgotten like the others.
    static void release(AdId id);

    // `key` names the subscriber: unsubscribing removes every handler it gave for that event.
    // Subscribing twice with one key gives two calls, so callers unsubscribe first.
    static void subscribeClosed(AdId id, const void* key, AdClosedHandler handler);
    static void unsubscribeClosed(AdId id, const void* key);
    static void subscribeEarned(AdId id, const void* key, AdRewardHandler handler);
    static void unsubscribeEarned(AdId id, const void* key);

    // The back end. Without one, requests never fill.
    static void useNetwork(std::unique_ptr<AdNetwork> network);
    static AdNetwork* network();
    static bool configure(const std::string& policy, std::string& error);

    // For networks: queue an event for the next delivery.
    static void post(const AdEvent& event);
    // Event phase: lets the network advance by `realSeconds`, then delivers every queued
    // event in order. A handler that throws is logged; the others still run.
    static void deliverEvents(double realSeconds);

    // Null for an ad the service never made or has forgotten.
    static const AdState* state(AdId id);
    // An interstitial or rewarded video is on screen: the game's own keys wait behind it.
    static bool fullScreenShowing();
    // Ads the service still keeps (tests, soak): each one released or destroyed leaves.
    static size_t adCount();
    // Forgets every ad, handler and queued event, and drops the network (tests, shut-down).
    static void reset();
};

} // namespace jobsite
