#pragma once
// What the ad service needs from a network: fill requests, put ads on screen, take them off,
// and tell the service what happened. Every call comes on the main thread; a network reports
// by AdService::post, and the service hands the reports to the game in the frame's event
// phase, so no handler ever runs in the middle of a frame.
#include "engine/ads/AdTypes.h"

#include <string>

namespace jobsite {

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Starts filling a request for the ad; reports Loaded or LoadFailed later.
    virtual void requestAd(AdId id, AdFormat format, const std::string& unitId) = 0;
    // A loaded interstitial or rewarded ad goes full screen; reports Earned and Closed later.
    virtual void showAd(AdId id, AdFormat format) = 0;
    virtual void setBannerVisible(AdId id, bool visible) = 0;
    // The ad is gone from the service; drop what the network holds for it.
    virtual void releaseAd(AdId id) = 0;
    // Event phase, once a frame: the real seconds since the last call.
    virtual void advance(double realSeconds) = 0;
    // Applies a policy such as "fill=1 delay=0.5 viewer=watch"; false and a reason if the
    // network takes no policy or the text is wrong.
    virtual bool configure(const std::string& policy, std::string& error) {
        (void)policy;
        error = "this ad network takes no policy";
        return false;
    }
};

} // namespace jobsite
