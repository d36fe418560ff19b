#include "game/ads/GecisReklam.h"

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace jobsite::game {

void GecisReklam::start() {
    AdService::initialize([] {});
    YeniReklamAl(0, {});
}

// An interstitial still on screen stays up until the viewer closes it.
void GecisReklam::onDestroy() {
    AdService::release(GecisReklami);
}

void GecisReklam::YeniReklamAl(AdId, const AdEventArgs&) {
    if (GecisReklami != 0) {
        AdService::destroy(GecisReklami);
    }
    // Requested even when ads are removed: only showing asks about that.
    GecisReklami = AdService::createInterstitial(GecisID);
    // The closed event may come after this placement's scene has gone.
    AdService::subscribeClosed(GecisReklami, this,
                               [self = Ref<GecisReklam>(this)](AdId sender, const AdEventArgs& a) {
                                   if (self) {
                                       self->YeniReklamAl(sender, a);
                                   }
                               });
    AdService::load(GecisReklami, AdService::buildRequest());
}

void GecisReklam::ReklamAc(bool goster) {
    if (!goster) {
        return;
    }
    logLine("Gecis Reklam Kodları Çalıştı");
    if (Settings::getInt("RemoveAdsdurumu", 0) == 1) {
        return;
    }
    startSequence(GecisReklamiGoster(), "GecisReklamiGoster");
}

Sequence GecisReklam::GecisReklamiGoster() {
    co_await waitForSecondsRealtime(2.65f);
    startSequence(Goster(), "Goster");
}

// No time limit: an interstitial that never loads keeps this asking once a frame.
Sequence GecisReklam::Goster() {
    while (!AdService::isLoaded(GecisReklami)) {
        co_await nextFrame();
    }
    AdService::show(GecisReklami);
}

void GecisReklam::describe(Describe& d) {
    d.field("GecisID", GecisID);
    d.handler("ReklamAc", &GecisReklam::ReklamAc);
}

} // namespace jobsite::game
