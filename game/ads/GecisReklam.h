#pragma once
// The transition ad: keeps one interstitial requested at all times and shows it 2.65 s of
// real time after ReklamAc(true), unless the player has removed ads.
#include "engine/ads/AdTypes.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace jobsite::game {

class GecisReklam : public Behaviour {
public:
    AdId GecisReklami = 0; // the current interstitial; every request replaces it
    std::string GecisID;   // ad unit id, a content setting

    void start() override;
    void onDestroy() override;
    // Bound by content. With goster false it does nothing at all.
    void ReklamAc(bool goster);
    // Destroys the held interstitial and requests a fresh one; also its closed event.
    void YeniReklamAl(AdId sender, const AdEventArgs& args);

    void describe(Describe& d) override;

private:
    Sequence GecisReklamiGoster();
    Sequence Goster();
};

} // namespace jobsite::game
