#pragma once
// Registers the ad placements and the ad-removal behaviours with the content loader.

namespace jobsite::game {

void registerAdsTypes();

} // namespace jobsite::game
