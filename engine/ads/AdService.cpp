/*
 * Keeps a record for each ad by id and carries requests to the network and its reports back to the
 * game. Calls such as load and show change the record at once and then tell the network, if there
 * is one. The network's answers are posted to a queue, and deliverEvents, called once a frame,
 * checks each against the record's state before running any handlers. Reports that do not fit that
 * state are dropped with a log line. All state sits in one unlocked static object, so everything
 * has to run on one thread.
 */
#include "engine/ads/AdService.h"

#include "engine/core/Log.h"

#include <exception>
#include <unordered_map>
#include <vector>

namespace jobsite {

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    // Reached only for a value outside the enum.
    return "ad";
}

namespace {

// The key only identifies the subscriber when it unsubscribes; it is compared and never
// dereferenced.
template <class H> struct Subscription {
    const void* key;
    H handler;
};

struct AdRecord {
    AdState state;
    std::vector<Subscription<AdClosedHandler>> closed;
    std::vector<Subscription<AdRewardHandler>> earned;
};

// An unordered_map keeps its elements in place when it grows, so a record's address stays good
// while other ads are created. Only erasing that ad, or a reset, ends it.
struct ServiceState {
    std::unordered_map<AdId, AdRecord> ads;
    AdId nextId = 1;
    std::vector<AdEvent> queue;
    std::vector<std::function<void()>> initCallbacks;
    std::unique_ptr<AdNetwork> network;
};

ServiceState& service() {
    static ServiceState s;
    return s;
}

// Gives texts such as "rewarded ad 3", or "unknown ad 3" when no record exists, so it can be used
// in messages about missing ads.
std::string describeAd(AdId id) {
    const AdRecord* r = nullptr;
    if (auto it = service().ads.find(id); it != service().ads.end()) {
        r = &it->second;
    }
    return std::string(r ? adFormatName(r->state.format) : "unknown") + " ad " + std::to_string(id);
}

// The live ad of that id and one of the given formats, or null and a log line.
AdRecord* liveAd(AdId id, std::initializer_list<AdFormat> formats, const char* operation) {
    auto it = service().ads.find(id);
    if (it == service().ads.end()) {
        logLine(std::string("ads: ") + operation + " of " + describeAd(id) +
                ", which does not exist; ignored");
        return nullptr;
    }
    for (AdFormat f : formats) {
        if (it->second.state.format == f) {
            return &it->second;
        }
    }
    logLine(std::string("ads: ") + operation + " is not for a " + describeAd(id) + "; ignored");
    return nullptr;
}

// Ids start at 1 and are not reused, so a late report for a forgotten ad cannot reach a newer one.
AdId create(AdFormat format, const std::string& unitId) {
    AdId id = service().nextId++;
    AdRecord& r = service().ads[id];
    r.state.format = format;
    r.state.unitId = unitId;
    return id;
}

// Drops the record and whatever the network still holds for the ad.
void forget(AdId id) {
    // The record goes first; a report still queued for this id then finds nothing in deliver and
    // is dropped.
    service().ads.erase(id);
    if (service().network) {
        service().network->releaseAd(id);
    }
}

// Stops an exception at the handler that threw it, so the remaining handlers and events of the
// frame are still delivered.
template <class F> void callGuarded(const std::string& what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logLine("ads: " + what + " handler: " + e.what());
    } catch (...) {
        logLine("ads: " + what + " handler failed");
    }
}

void deliver(const AdEvent& e) {
    auto it = service().ads.find(e.id);
    if (it == service().ads.end()) {
        return; // forgotten since the network reported it
    }
    AdRecord& r = it->second;
    AdState& s = r.state;
    switch (e.kind) {
    case AdEventKind::Loaded:
    case AdEventKind::LoadFailed:
        // One answer settles loading. If load was called twice before it came, the second answer
        // finds the flag cleared and is dropped here.
        if (!s.loading) {
            logLine("ads: load answer for " + describeAd(e.id) +
                    " that was not requested; dropped");
            return;
        }
        s.loading = false;
        s.loaded = e.kind == AdEventKind::Loaded;
        // showBanner and hideBanner may have been called before the banner loaded, so the
        // visibility they recorded is passed on now.
        if (s.loaded && s.format == AdFormat::Banner && service().network) {
            service().network->setBannerVisible(e.id, s.bannerVisible);
        }
        return;
    case AdEventKind::Earned: {
        // A reward counts only for a rewarded ad on screen and once per showing; show() clears
        // rewardGiven for the next one.
        if (s.format != AdFormat::Rewarded || !s.showing || s.rewardGiven) {
            logLine("ads: reward from " + describeAd(e.id) +
                    (s.rewardGiven ? " already given for this showing" : " that is not on screen") +
                    "; dropped");
            return;
        }
        s.rewardGiven = true;
        auto handlers = r.earned; // a handler may subscribe or unsubscribe
        for (auto& h : handlers) {
            callGuarded("reward", [&] { h.handler(e.id, e.reward); });
        }
        return;
    }
    case AdEventKind::Closed: {
        if (!s.showing) {
            logLine("ads: close of " + describeAd(e.id) + " that is not on screen; dropped");
            return;
        }
        // Cleared before the handlers run, so a handler that releases the ad gets it forgotten at
        // once instead of deferred.
        s.showing = false;
        // A copy, for the same reason as with rewards: the record's own list may change, or vanish
        // with the record, while the loop runs.
        auto handlers = r.closed;
        for (auto& h : handlers) {
            callGuarded("closed", [&] { h.handler(e.id, AdEventArgs{}); });
        }
        // Looked up again because a handler may have erased the ad, leaving r and s dangling. If
        // release() came while the ad was on screen, this is where it takes effect.
        if (auto left = service().ads.find(e.id);
            left != service().ads.end() && left->second.state.released) {
            forget(e.id);
        }
        return;
    }
    }
}

} // namespace

// Only queues the callback; it runs in the next deliverEvents, never inside this call. An empty
// function is ignored.
void AdService::initialize(std::function<void()> onComplete) {
    if (onComplete) {
        service().initCallbacks.push_back(std::move(onComplete));
    }
}

AdId AdService::createBanner(const std::string& unitId, AdSize, AdPosition) {
    // Every banner of ours is the standard size at the top; the network draws it so.
    return create(AdFormat::Banner, unitId);
}

AdId AdService::createInterstitial(const std::string& unitId) {
    return create(AdFormat::Interstitial, unitId);
}

AdId AdService::createRewarded(const std::string& unitId) {
    return create(AdFormat::Rewarded, unitId);
}

void AdService::load(AdId id, const AdRequest&) {
    AdRecord* r =
        liveAd(id, {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}, "load");
    if (!r) {
        return;
    }
    // An earlier loaded state stays until the answer comes, and a failed answer clears it. With no
    // network the ad remains loading.
    r->state.loading = true;
    ++r->state.loadRequests;
    if (service().network) {
        service().network->requestAd(id, r->state.format, r->state.unitId);
    }
}

bool AdService::isLoaded(AdId id) {
    auto it = service().ads.find(id);
    return it != service().ads.end() && it->second.state.loaded;
}

// Showing uses up the load: loaded is cleared, so the next show needs a new load and its answer.
// Banners are turned away by liveAd and go through showBanner.
void AdService::show(AdId id) {
    AdRecord* r = liveAd(id, {AdFormat::Interstitial, AdFormat::Rewarded}, "show");
    if (!r) {
        return;
    }
    AdState& s = r->state;
    if (!s.loaded) {
        logLine("ads: show of " + describeAd(id) + " before it loaded; ignored");
        return;
    }
    s.loaded = false;
    s.showing = true;
    s.rewardGiven = false;
    ++s.shows;
    if (service().network) {
        service().network->showAd(id, s.format);
    }
}

void AdService::showBanner(AdId id) {
    if (AdRecord* r = liveAd(id, {AdFormat::Banner}, "banner show")) {
        // Recorded even if the banner has not loaded; deliver passes it to the network again when
        // it does.
        r->state.bannerVisible = true;
        if (service().network) {
            service().network->setBannerVisible(id, true);
        }
    }
}

void AdService::hideBanner(AdId id) {
    if (AdRecord* r = liveAd(id, {AdFormat::Banner}, "banner hide")) {
        r->state.bannerVisible = false;
        if (service().network) {
            service().network->setBannerVisible(id, false);
        }
    }
}

// Unlike release, this takes interstitials only and forgets them at once, even one on screen,
// whose closed handlers then no longer run.
void AdService::destroy(AdId id) {
    if (liveAd(id, {AdFormat::Interstitial}, "destroy")) {
        forget(id);
    }
}

void AdService::release(AdId id) {
    auto it = service().ads.find(id);
    if (it == service().ads.end()) {
        return; // never made, or already forgotten: owners release on their way out
    }
    // An ad on screen keeps its record until its Closed report, so its reward and closed handlers
    // still run; deliver forgets it afterwards.
    if (it->second.state.showing) {
        it->second.state.released = true;
        return;
    }
    forget(id);
}

void AdService::subscribeClosed(AdId id, const void* key, AdClosedHandler handler) {
    if (AdRecord* r =
            liveAd(id, {AdFormat::Interstitial, AdFormat::Rewarded}, "closed subscription")) {
        // Nothing stops the same key from subscribing twice; unsubscribeClosed then removes both
        // entries.
        r->closed.push_back({key, std::move(handler)});
    }
}

void AdService::unsubscribeClosed(AdId id, const void* key) {
    // Silent for an unknown id, so a subscriber may unsubscribe after its ad is gone.
    if (auto it = service().ads.find(id); it != service().ads.end()) {
        std::erase_if(it->second.closed, [key](const auto& s) { return s.key == key; });
    }
}

void AdService::subscribeEarned(AdId id, const void* key, AdRewardHandler handler) {
    if (AdRecord* r = liveAd(id, {AdFormat::Rewarded}, "reward subscription")) {
        r->earned.push_back({key, std::move(handler)});
    }
}

void AdService::unsubscribeEarned(AdId id, const void* key) {
    if (auto it = service().ads.find(id); it != service().ads.end()) {
        std::erase_if(it->second.earned, [key](const auto& s) { return s.key == key; });
    }
}

void AdService::useNetwork(std::unique_ptr<AdNetwork> network) {
    // Destroys the network used before. Existing ad records stay, and their requests are not sent
    // again to the new one.
    service().network = std::move(network);
}

AdNetwork* AdService::network() {
    return service().network.get();
}

bool AdService::configure(const std::string& policy, std::string& error) {
    if (!service().network) {
        error = "this run has no ad service";
        return false;
    }
    return service().network->configure(policy, error);
}

void AdService::post(const AdEvent& event) {
    // Only queues a copy, so a network may post from inside requestAd or showAd without a handler
    // running in the middle of the call.
    service().queue.push_back(event);
}

void AdService::deliverEvents(double realSeconds) {
    ServiceState& s = service();
    if (s.network) {
        // The network advances first, so what it posts here is delivered in this same frame.
        s.network->advance(realSeconds);
    }
    // Taken out of the list before running, so an initialize called from a callback waits for the
    // next frame. The event queue is taken only afterwards, so events posted by these callbacks
    // still go out in this one.
    auto callbacks = std::move(s.initCallbacks);
    s.initCallbacks.clear();
    for (auto& c : callbacks) {
        callGuarded("initialisation", c);
    }
    // Handlers may post (a new request filled at once by a scripted network): those wait for
    // the next frame, so one delivery always ends.
    std::vector<AdEvent> events = std::move(s.queue);
    // A moved-from vector has no guaranteed contents; clearing it makes sure the next frame starts
    // empty.
    s.queue.clear();
    for (const AdEvent& e : events) {
        deliver(e);
    }
}

// The pointer refers to the live record, so it is good only until the ad is forgotten or the
// service reset. An unknown id gives null.
const AdState* AdService::state(AdId id) {
    auto it = service().ads.find(id);
    return it == service().ads.end() ? nullptr : &it->second.state;
}

bool AdService::fullScreenShowing() {
    for (const auto& [id, record] : service().ads) {
        if (record.state.showing) {
            return true;
        }
    }
    return false;
}

size_t AdService::adCount() {
    return service().ads.size();
}

void AdService::reset() {
    // Drops records and queued work without calling any handler. The ads are not released one by
    // one, since the network itself is destroyed here.
    ServiceState& s = service();
    s.ads.clear();
    s.queue.clear();
    s.initCallbacks.clear();
    s.network.reset(); // ids keep counting, so an id held from before never names a new ad
}

} // namespace jobsite
