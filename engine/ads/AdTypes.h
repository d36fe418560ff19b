#pragma once
// The values that pass between the game's ad placements, the ad service and its networks.
#include <cstdint>
#include <functional>
#include <string>

namespace jobsite {

using AdId = uint32_t; // 0 is never an ad

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded };
const char* adFormatName(AdFormat format);

// One plain request serves every format: no keywords, test devices or content settings.
struct AdRequest {};

struct AdSize {
    int width = 320; // density-independent pixels
    int height = 50;
};
constexpr AdSize kStandardBanner{320, 50};

enum class AdPosition : uint8_t { Top, Bottom };

struct AdEventArgs {};

// What a rewarded ad says the viewer earned; the game only hands it on.
struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

// Handlers take the ad that raised the event as the sender.
using AdClosedHandler = std::function<void(AdId sender, const AdEventArgs& args)>;
using AdRewardHandler = std::function<void(AdId sender, const AdReward& reward)>;

} // namespace jobsite
