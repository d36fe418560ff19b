#pragma once
// The home screen's free ride: shows the coin balance when the screen opens, and its play
// button goes to "FreeRide" after the loading messages. Free ride is always open; the offer
// panels and the price are content nothing switches.
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace jobsite::game {

class FreeRideSistemi : public Behaviour {
public:
    Ref<SceneObject> FreeRideBuy;
    Ref<SceneObject> FreeRideCoinShop;
    Ref<SceneObject> FreeRidePlay;
    Ref<SceneObject> FreeRideSatinAlindi;
    Ref<SceneObject> FreeRideSatinAlindiTouch;
    Ref<SceneObject> FreeRideSatinAlindiOpeningText;
    int FreeRideFiyati = 0; // no code reads it
    Ref<UIText> CoinMiktari;
    Ref<SceneObject> LoadingText;
    Ref<SceneObject> WaitText;
    Ref<SceneObject> DownPanelButtons; // no code reads it

    void start() override;
    void FreeRidePlayButton();

    void describe(Describe& d) override;

private:
    Sequence FreeRideBaslasin();
};

} // namespace jobsite::game
