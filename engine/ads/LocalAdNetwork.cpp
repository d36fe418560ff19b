/*
 * Plays the ad server and, if the policy says so, the viewer as well. Requests wait in one list
 * and shows in a queue, and advance() moves both on by the real time passed, drawing the front
 * show through the screen object. Results go back as events posted to AdService, which delivers
 * them later, so no handler runs inside this code.
 */
#include "engine/ads/LocalAdNetwork.h"

#include "engine/ads/AdService.h"

#include <algorithm>

namespace jobsite {
namespace {
constexpr double kEarlyCloseSeconds = 1;
}

LocalAdNetwork::LocalAdNetwork(AdPolicy policy)
    : policy_(policy) {}

// Replaces a request still waiting for the same ad: there is one answer, and its delay starts
// over.
void LocalAdNetwork::requestAd(AdId id, AdFormat, const std::string&) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    pending_.push_back({id, policy_.delaySeconds});
}

void LocalAdNetwork::showAd(AdId id, AdFormat format) {
    shows_.push_back({id, format});
}

void LocalAdNetwork::setBannerVisible(AdId id, bool visible) {
    bannersVisible_[id] = visible;
}

void LocalAdNetwork::releaseAd(AdId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    bannersVisible_.erase(id);
    // Only the front show can be on the screen, so only it needs closing; a waiting one just
    // leaves the queue. No Closed event is posted for either.
    if (!shows_.empty() && shows_.front().id == id) {
        screen_.close();
        shows_.pop_front();
    } else {
        std::erase_if(shows_, [id](const Showing& s) { return s.id == id; });
    }
}

bool LocalAdNetwork::configure(const std::string& policy, std::string& error) {
    return policy_.apply(policy, error);
}

// Spreads the fills evenly: at 0.5 every other request fills, the same in every run.
bool LocalAdNetwork::nextFills() {
    // The credit left over carries on to later requests. At 0.4 it runs 0.4, 0.8, 1.2: the third
    // request fills and leaves 0.2, then 0.6, 1.0: the fifth fills too.
    fillCredit_ += policy_.fillRate;
    if (fillCredit_ >= 1 - 1e-9) {
        fillCredit_ -= 1;
        return true;
    }
    return false;
}

void LocalAdNetwork::advance(double realSeconds) {
    for (Pending& p : pending_) {
        p.secondsLeft -= realSeconds;
    }
    // Answers in request order; a request made during delivery waits for the next frame.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [](const Pending& p) { return p.secondsLeft > 1e-9; });
    for (auto it = due; it != pending_.end(); ++it) {
        AdService::post({nextFills() ? AdEventKind::Loaded : AdEventKind::LoadFailed, it->id, {}});
    }
    pending_.erase(due, pending_.end());

    // All banners share one strip, which is up while at least one of them is both visible and
    // loaded.
    bool bannerOn = false;
    for (auto& [id, visible] : bannersVisible_) {
        bannerOn = bannerOn || (visible && AdService::isLoaded(id));
    }
    screen_.showBanner(bannerOn, cardsShown_);

    if (shows_.empty()) {
        return;
    }
    Showing& s = shows_.front();
    if (!s.opened || !screen_.isOpen()) {
        // Also after a scene reset took the screen away: the ad is still on.
        AdId id = s.id;
        // The id is copied into the callback because `s` refers to a queue entry that is gone once
        // the show is popped.
        screen_.open(s.format, cardsShown_, [this, id] { viewerClosed(id); });
        if (!s.opened) {
            ++cardsShown_;
        }
        s.opened = true;
    } else {
        // The frame that opens the screen adds no time, so the countdown starts from its full
        // length.
        s.elapsed += realSeconds;
    }
    bool rewarded = s.format == AdFormat::Rewarded;
    double length = rewarded ? policy_.videoSeconds : policy_.countdownSeconds;
    // Stands before the viewer check so that Earned is queued ahead of Closed when both fall in
    // one frame; the service drops a reward for an ad that is no longer on screen. The flag keeps
    // it to one per show.
    if (rewarded && !s.earned && s.elapsed + 1e-9 >= length) {
        s.earned = true;
        AdService::post({AdEventKind::Earned, s.id, {}});
    }
    // A length of 0 counts as finished, which also avoids dividing by it.
    screen_.update(std::max(0.0, length - s.elapsed), length > 0 ? s.elapsed / length : 1);
    // The early viewer leaves after one second, or halfway through anything shorter than two: a 30
    // second video closes at 1, a 1.2 second one at 0.6, before the reward is due.
    bool viewerDone = (policy_.viewer == AdViewer::Watch && s.elapsed + 1e-9 >= length) ||
                      (policy_.viewer == AdViewer::CloseEarly &&
                       s.elapsed + 1e-9 >= std::min(kEarlyCloseSeconds, length / 2));
    if (viewerDone) {
        // Pops the entry `s` refers to, so nothing after this may use it.
        closeFront();
    }
}

// The id is read before the pop. The next show in the queue opens on the following advance().
void LocalAdNetwork::closeFront() {
    AdService::post({AdEventKind::Closed, shows_.front().id, {}});
    shows_.pop_front();
    screen_.close();
}

void LocalAdNetwork::viewerClosed(AdId id) {
    // A press counts only for the ad at the front; one for a show already ended is ignored.
    if (!shows_.empty() && shows_.front().id == id) {
        closeFront();
    }
}

} // namespace jobsite
