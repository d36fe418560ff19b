/*
 * Moves an elevator platform a fixed step per frame between two heights, driven by two flags in
 * the settings store. A tagged collider entering the trigger lights the call control, its press
 * raises the flag for the direction that fits the platform's height, and update moves the platform
 * while that flag is 1. On arrival update opens that level's door, clears the flag and stops the
 * sound.
 */
#include "game/world/AsansorSistemi.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/store/Settings.h"

namespace jobsite::game {
namespace {

// Doors and the sound are scenery: an elevator without one still rides and arrives.
void setShown(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* target = o.get()) {
        target->setActive(shown);
    }
}

} // namespace

void AsansorSistemi::describe(Describe& d) {
    d.field("AsansorIcKapi", AsansorIcKapi);
    d.field("AsansorDisKapi", AsansorDisKapi);
    d.field("AsansorPasif", AsansorPasif);
    d.field("AsansorAktif", AsansorAktif);
    d.field("AsansorCikmaYuksekligi", AsansorCikmaYuksekligi);
    d.field("AsansorInmeYuksekligi", AsansorInmeYuksekligi);
    d.field("AsansorSesi", AsansorSesi);
    d.field("downPanel", downPanel);
    d.handler("AsansorAktifButon", &AsansorSistemi::AsansorAktifButon);
}

void AsansorSistemi::start() {
    if (!AsansorIcKapi || !AsansorDisKapi) {
        logLine(object().path() + ": elevator without " +
                (AsansorIcKapi    ? "an outer door"
                 : AsansorDisKapi ? "an inner door"
                                  : "doors") +
                "; it rides with the shaft open");
    }
    downPanel->setActive(true);
    // startRide saves its flag, so a 1 left from an earlier run would set the platform moving in
    // the first update.
    Settings::deleteKey(kGoingDown);
    Settings::deleteKey(kGoingUp);
    AsansorPasif->setActive(true);
    const float height = transform().position().y;
    // The comparison is exact: a platform even slightly off both stops leaves the doors as the
    // scene has them.
    if (height == AsansorCikmaYuksekligi) {
        setShown(AsansorIcKapi, false);
    } else if (height == AsansorInmeYuksekligi) {
        setShown(AsansorDisKapi, false);
    }
}

void AsansorSistemi::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Asansor")) {
        return;
    }
    logLine("here");
    // Entering during a ride leaves the control idle, and arrival does not light it; that takes
    // another enter event.
    if (Settings::getInt(kGoingDown, 0) != 1 && Settings::getInt(kGoingUp, 0) != 1) {
        AsansorPasif->setActive(false);
        AsansorAktif->setActive(true);
    }
}

void AsansorSistemi::stopSound() {
    // The ride's clip loops: left playing it would hum on over the town after the ride.
    if (AudioSource* sound = AsansorSesi.get()) {
        sound->stop();
    }
}

void AsansorSistemi::showDoors() {
    setShown(AsansorIcKapi, true);
    setShown(AsansorDisKapi, true);
}

void AsansorSistemi::startRide(const char* key) {
    showDoors();
    logLine("Asansor çalışmaya başladı");
    if (AudioSource* sound = AsansorSesi.get()) {
        sound->play();
    }
    // This flag is what starts the motion: update moves the platform from the next time it reads a
    // 1 here.
    Settings::setInt(key, 1);
    Settings::save();
}

void AsansorSistemi::AsansorAktifButon() {
    AsansorPasif->setActive(true);
    AsansorAktif->setActive(false);
    // The tests take in heights beyond the stops because a ride may end slightly past one.
    if (transform().position().y >= AsansorCikmaYuksekligi) {
        startRide(kGoingDown);
    }
    // Read again: a platform at both stops at once (the stops equal) sets off both ways.
    if (transform().position().y <= AsansorInmeYuksekligi) {
        startRide(kGoingUp);
    }
}

void AsansorSistemi::update() {
    Transform& t = transform();
    if (Settings::getInt(kGoingDown, 0) == 1) {
        // The last step is not trimmed to the stop: from 0.05 down to a stop at 0 the heights run
        // 0.032, 0.014, -0.004, and the platform rests there.
        t.setPosition(t.position() - Vec3(0, kStep, 0));
        logLine("Asansör iniyor");
        // Both doors are shut again on every frame of the ride, so this has to come before the
        // arrival check, which opens one.
        showDoors();
        if (t.position().y <= AsansorInmeYuksekligi) {
            setShown(AsansorDisKapi, false);
            logLine("Asansör indi");
            Settings::setInt(kGoingDown, 0);
            stopSound();
        }
    }
    if (Settings::getInt(kGoingUp, 0) == 1) {
        t.setPosition(t.position() + Vec3(0, kStep, 0));
        logLine("Asansör çıkıyor");
        showDoors();
        if (t.position().y >= AsansorCikmaYuksekligi) {
            setShown(AsansorIcKapi, false);
            logLine("Asansör çıktı");
            Settings::setInt(kGoingUp, 0);
            stopSound();
        }
    }
}

} // namespace jobsite::game
