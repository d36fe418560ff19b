/*
 * Records what the service asks for and changes nothing by itself, except that a request can fill
 * at once. The test calls the answer and viewer methods, which post events to AdService for its
 * next delivery.
 */
#include "engine/ads/ScriptedAdNetwork.h"

#include "engine/ads/AdService.h"

namespace jobsite {

void ScriptedAdNetwork::requestAd(AdId id, AdFormat, const std::string&) {
    requests.push_back(id);
    if (fillAtOnce) {
        fill(id);
    }
}

void ScriptedAdNetwork::showAd(AdId id, AdFormat) {
    shows.push_back(id);
}

void ScriptedAdNetwork::setBannerVisible(AdId id, bool visible) {
    bannerVisibility.emplace_back(id, visible);
}

void ScriptedAdNetwork::releaseAd(AdId id) {
    released.push_back(id);
}

void ScriptedAdNetwork::fill(AdId id) {
    AdService::post({AdEventKind::Loaded, id, {}});
}

void ScriptedAdNetwork::fail(AdId id) {
    AdService::post({AdEventKind::LoadFailed, id, {}});
}

// The reward goes first: after Closed the ad is off screen and the service would drop it.
void ScriptedAdNetwork::watch(AdId id) {
    AdService::post({AdEventKind::Earned, id, {}});
    AdService::post({AdEventKind::Closed, id, {}});
}

void ScriptedAdNetwork::closeEarly(AdId id) {
    AdService::post({AdEventKind::Closed, id, {}});
}

} // namespace jobsite
