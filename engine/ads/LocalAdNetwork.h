#pragma once
// The desktop's ad network: it serves the studio's own house ads, drawn by our UI, with the
// timing and viewer of its AdPolicy. Requests answer after the policy's delay; a shown ad
// stays on screen until its viewer closes it (the player with the close control, or the
// policy's scripted viewer); a rewarded video pays when it has run to its end.
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdPolicy.h"
#include "engine/ads/HouseAdScreen.h"

#include <deque>
#include <map>
#include <vector>

namespace jobsite {

class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(AdPolicy policy = {});

    void requestAd(AdId id, AdFormat format, const std::string& unitId) override;
    void showAd(AdId id, AdFormat format) override;
    void setBannerVisible(AdId id, bool visible) override;
    void releaseAd(AdId id) override;
    void advance(double realSeconds) override;
    bool configure(const std::string& policy, std::string& error) override;

    const AdPolicy& policy() const { return policy_; }
    // The ad on screen now, 0 when none.
    AdId showing() const { return shows_.empty() ? 0 : shows_.front().id; }

private:
    struct Pending {
        AdId id;
        double secondsLeft;
    };
    struct Showing {
        AdId id;
        AdFormat format;
        double elapsed = 0;
        bool earned = false;
        bool opened = false;
    };
    bool nextFills();
    void closeFront();
    void viewerClosed(AdId id);

    AdPolicy policy_;
    std::vector<Pending> pending_;
    std::deque<Showing> shows_; // one on screen at a time, the rest wait their turn
    std::map<AdId, bool> bannersVisible_;
    HouseAdScreen screen_;
    double fillCredit_ = 0;
    int cardsShown_ = 0;
};

} // namespace jobsite
