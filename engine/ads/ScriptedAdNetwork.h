#pragma once
// An ad network for tests: requests fill when the test says so (or at once), shown ads stay on
// screen until the test plays the viewer. Every call is recorded.
#include "engine/ads/AdNetwork.h"

#include <vector>

namespace jobsite {

class ScriptedAdNetwork : public AdNetwork {
public:
    bool fillAtOnce = false; // each request reports Loaded in the next event phase

    void requestAd(AdId id, AdFormat format, const std::string& unitId) override;
    void showAd(AdId id, AdFormat format) override;
    void setBannerVisible(AdId id, bool visible) override;
    void releaseAd(AdId id) override;
    void advance(double) override {}

    // The answers and the viewer, delivered in the next event phase.
    void fill(AdId id);
    void fail(AdId id);
    // The viewer watches to the end (reward, then close) or closes early (close only).
    void watch(AdId id);
    void closeEarly(AdId id);

    std::vector<AdId> requests; // in order, one per load
    std::vector<AdId> shows;
    std::vector<AdId> released;
    std::vector<std::pair<AdId, bool>> bannerVisibility;
};

} // namespace jobsite
