#include "game/ads/RewardReklam.h"

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/kit/AlertPopup.h"
#include "game/kit/PopupScene.h"
#include "game/kit/VelkoraManager.h"
#include "game/shell/LevelKeys.h"

namespace jobsite::game {
namespace {
// Checked only when a show is asked for and no ad is ready; nothing renews a request on a timer.
constexpr float kRequestStaleSeconds = 20;
constexpr float kShowWaitSeconds = 12;
constexpr int kLastSkippableLevel = 40;
} // namespace

void RewardReklam::start() {
    AdService::initialize([] {});
    RewardedReklamYukle();
}

// A video on screen stays up until the viewer closes it; the reward then pays nobody.
void RewardReklam::onDestroy() {
    AdService::release(rewardedReklam);
}

void RewardReklam::RewardReklamGoster() {
    RewardedReklamGoster(nullptr);
}

// The newest call wins: it ends a wait still running and replaces that call's callback, so at most
// one wait is active.
void RewardReklam::RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu) {
    if (rewardedShowSequence != 0) {
        stopSequence(rewardedShowSequence);
        rewardedShowSequence = 0;
    }
    odulDelegate = std::move(odulFonksiyonu);
    if (RewardedReklamHazirMi()) {
        AdService::show(rewardedReklam);
        return;
    }
    // A request made at 5 s is stale from 25 s. A show asked for at 18 s keeps it and waits until
    // 30 s; one at 26 s requests again first.
    if (Time::realtimeSinceStartup() >= rewardedVideoIstekTimeoutZamani) {
        RewardedReklamYukle(); // the last request is stale
    }
    rewardedShowSequence = startSequence(rewardedShow(), "RewardedShow");
}

Sequence RewardReklam::rewardedShow() {
    AdId ad = rewardedReklam;
    float deadline = Time::realtimeSinceStartup() + kShowWaitSeconds;
    for (;;) {
        if (ad != 0 && AdService::isLoaded(ad)) {
            AdService::show(ad);
            break;
        }
        if (Time::realtimeSinceStartup() > deadline) {
            dropPendingSkip("no video came to show"); // and the caller is not told
            break;
        }
        co_await nextFrame();
    }
    rewardedShowSequence = 0;
}

void RewardReklam::RewardedReklamYukle() {
    if (rewardedVideoID.empty()) {
        return;
    }
    // The previous ad is let go; its events no longer reach this placement.
    AdService::release(rewardedReklam);
    rewardedReklam = AdService::createRewarded(rewardedVideoID);
    // The callbacks hold a Ref and test it, since an ad event can arrive after this placement has
    // gone.
    Ref<RewardReklam> self(this);
    AdService::unsubscribeClosed(rewardedReklam, this);
    AdService::subscribeClosed(rewardedReklam, this, [self](AdId sender, const AdEventArgs& e) {
        if (self) {
            self->RewardedVideoDelegate(sender, e);
        }
    });
    AdService::unsubscribeEarned(rewardedReklam, this);
    AdService::subscribeEarned(rewardedReklam, this, [self](AdId sender, const AdReward& odul) {
        if (self) {
            self->RewardedVideoOdullendir(sender, odul);
        }
    });
    // Loading starts only after both handlers are attached, so no event of this ad can come before
    // them.
    AdService::load(rewardedReklam, ReklamIstegiOlustur(false));
    rewardedVideoIstekTimeoutZamani = Time::realtimeSinceStartup() + kRequestStaleSeconds;
}

AdRequest RewardReklam::ReklamIstegiOlustur(bool) {
    return AdService::buildRequest();
}

bool RewardReklam::RewardedReklamHazirMi() const {
    return rewardedReklam != 0 && AdService::isLoaded(rewardedReklam);
}

// Keeps an ad that is loaded; one still loading is dropped for a new request.
void RewardReklam::RewardedReklamAl() {
    if (!RewardedReklamHazirMi()) {
        RewardedReklamYukle();
    }
}

void RewardReklam::RewardedVideoDelegate(AdId, const AdEventArgs&) {
    if (!paid_) {
        dropPendingSkip("its video closed unrewarded");
    }
    RewardedReklamYukle();
}

// A skip the player gave up on must not take a later video's coins: it lasts only as long as
// its own video.
void RewardReklam::dropPendingSkip(const char* why) {
    if (Settings::getInt("Skip", 0) != 0) {
        Settings::setInt("Skip", 0);
        logLine(std::string("RewardReklam: the pending level skip is dropped (") + why + ")");
    }
}

void RewardReklam::RewardedVideoOdullendir(AdId, const AdReward& odul) {
    // The object goes only at the end of the frame; a second reward before then pays nothing.
    if (paid_) {
        logLine("RewardReklam: a second reward in this scene; not paid");
        return;
    }
    paid_ = true;
    if (odulDelegate) {
        RewardedVideoOdul call = std::move(odulDelegate);
        odulDelegate = nullptr;
        call(odul);
    }
    if (Settings::getInt("Skip", 0) == 1) {
        // The spent skip and the level it opens land together: a kill between them would use
        // up the video and open nothing.
        SettingsTransaction skip;
        Settings::setInt("Skip", 0);
        skipLevel();
    } else {
        payCoins();
    }
    jobsite::destroy(object());
    Settings::save();
}

// From the top down, so opening level N never lets a lower step fire in the same pass.
void RewardReklam::skipLevel() {
    // With levels 1 to 5 open and 6 closed, n = 6 opens level 6 and sets "LevelAc" to 6; n = 5
    // then finds its level open already. Going upwards, the open 6 would let 7 through, and so on
    // to 40. If there are gaps, each is filled and "LevelAc" ends on the lowest level opened. With
    // nothing to open, only the scene load happens.
    for (int n = kLastSkippableLevel; n >= 2; --n) {
        if (Settings::getInt(levelDurumuKey(n - 1), 0) != 0 &&
            Settings::getInt(levelDurumuKey(n), 0) == 0) {
            Settings::setInt(levelDurumuKey(n), 1);
            Settings::setInt("LevelAc", n);
        }
    }
    SceneManager::load("Levels");
}

void RewardReklam::payCoins() {
    int amount = rewardcoins;
    if (amount < 0) {
        logLine("RewardReklam: rewardcoins is negative (" + std::to_string(amount) +
                "); paying nothing");
        amount = 0;
    }
    Velkora::Core::VelkoraManager::instance->coinsSystem->BuyCoins(amount);
    // The popup is optional: without the host object or its component the coins are still paid and
    // the balance text is still updated.
    if (SceneObject* host = find("PopupScene")) {
        if (auto* popups = host->getComponent<Velkora::Game::Scenes::PopupScene>()) {
            std::string text = "You earned " + std::to_string(amount) + " coins!";
            popups->OpenPopup<Velkora::Game::Popups::AlertPopup>(
                "Popups/AlertPopup",
                [text](Velkora::Game::Popups::AlertPopup& popup) {
                    popup.SetTitle("Reward");
                    popup.SetText(text);
                },
                false);
        }
    }
    // Read back from the settings after the payment, not worked out from the amount.
    CoinMiktari->text = std::to_string(Settings::getInt("Coins", 0));
}

void RewardReklam::describe(Describe& d) {
    d.field("rewardedVideoID", rewardedVideoID);
    d.field("CoinMiktari", CoinMiktari);
    d.field("rewardcoins", rewardcoins);
    d.handler("RewardReklamGoster", &RewardReklam::RewardReklamGoster);
    d.handler("RewardedReklamAl", &RewardReklam::RewardedReklamAl);
}

} // namespace jobsite::game
