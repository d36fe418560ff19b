#pragma once
// The rewarded placement: keeps one rewarded video requested and shows it on request, at once
// when loaded or once it loads within 12 s of real time. When the viewer earns the reward it
// pays it: a pending level skip ("Skip" = 1) opens the next level and starts it, otherwise
// `rewardcoins` coins with a popup. Then the placement removes its own object, so it pays at
// most once per scene.
#include "engine/ads/AdTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UIText.h"

#include <functional>
#include <string>

namespace jobsite::game {

class RewardReklam : public Behaviour {
public:
    // Called once with the network's reward record when the reward is earned.
    using RewardedVideoOdul = std::function<void(const AdReward& odul)>;

    std::string rewardedVideoID; // ad unit id, a content setting; empty: never requests
    AdId rewardedReklam = 0;     // the most recent request; 0 before the first
    // Real time since start-up after which the last request counts as stale; 0 before any.
    float rewardedVideoIstekTimeoutZamani = 0;
    SequenceId rewardedShowSequence = 0; // 0 when none runs
    RewardedVideoOdul odulDelegate;

    Ref<UIText> CoinMiktari; // shows the balance after a coin reward
    int rewardcoins = 10;

    void start() override;
    void onDestroy() override;

    void RewardReklamGoster();
    void RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu);
    void RewardedReklamYukle();
    AdRequest ReklamIstegiOlustur(bool testModu);
    bool RewardedReklamHazirMi() const;
    void RewardedReklamAl();
    void RewardedVideoDelegate(AdId sender, const AdEventArgs& e);
    void RewardedVideoOdullendir(AdId sender, const AdReward& odul);

    void describe(Describe& d) override;

private:
    Sequence rewardedShow();
    void skipLevel();
    void payCoins();
    void dropPendingSkip(const char* why);
    bool paid_ = false;
};

} // namespace jobsite::game
