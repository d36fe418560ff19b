#pragma once
// The banner placement: a standard banner at the top of the screen for as long as its scene
// lives, unless the player has removed ads ("RemoveAdsdurumu" = 1).
#include "engine/ads/AdTypes.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace jobsite::game {

class BannerReklam : public Behaviour {
public:
    AdId BannerReklami = 0; // made before the first frame; 0 when ads are removed
    std::string BannerID;   // ad unit id, a content setting

    void start() override;
    // The ad service keeps the banner view; hiding it here keeps it to its own scene.
    void onDestroy() override;
    void BannerKapat();

    void describe(Describe& d) override;
};

} // namespace jobsite::game
