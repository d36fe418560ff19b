#pragma once
// The ad-removal offer: sells "no more banners and interstitials" for RemoveAdsFiyati coins,
// shows a confirmation, or the not-enough-coins panel when the balance is short. After a
// purchase the game goes back to its first scene; the confirmation shows again on the next
// screen with this offer, so the player sees it after that reload.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/ads/BannerReklam.h"

namespace jobsite::game {

class RemoveAdsSistemi : public Behaviour {
public:
    Ref<SceneObject> RemoveAdsBuy;         // the offer with its buy control
    Ref<SceneObject> RemoveAdsCoinShop;    // hidden with the offer once ads are removed
    Ref<SceneObject> ReklamsizSatinAlindi; // the confirmation panel
    Ref<SceneObject> notEnoughCoin;
    int RemoveAdsFiyati = 0; // coins
    Ref<UIText> CoinMiktari;
    Ref<BannerReklam> bannerAds;
    Ref<SceneObject>
        adsRemovedPlate; // shown in the offer's place once ads are removed; may be absent

    void start() override;
    void RemoveAdsBuyButton();
    void ReklamsizSatinAlindiKapat();

    void describe(Describe& d) override;
};

} // namespace jobsite::game
