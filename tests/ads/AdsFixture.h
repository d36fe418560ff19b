#pragma once
// The shipped screens with a scripted ad network: the test fills requests and plays the
// viewer.
#include "engine/ads/AdService.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "tests/shell/ShellFixture.h"

#include <algorithm>

namespace jobsite::game::test {

class AdsFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto n = std::make_unique<ScriptedAdNetwork>();
        net = n.get();
        AdService::useNetwork(std::move(n));
    }

    bool shown(AdId id) const { return std::count(net->shows.begin(), net->shows.end(), id) > 0; }
    int requestsOf(AdId id) const {
        return static_cast<int>(std::count(net->requests.begin(), net->requests.end(), id));
    }
    // Frames until `id` goes on screen; the seconds that took, or -1 within `limit`.
    double secondsUntilShown(AdId id, double limit) {
        for (int i = 1; i * kFrameSeconds <= limit; ++i) {
            frames(1);
            if (shown(id)) {
                return i * kFrameSeconds;
            }
        }
        return -1;
    }

    ScriptedAdNetwork* net = nullptr;
};

} // namespace jobsite::game::test
