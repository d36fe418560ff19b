/*
 * Sets up a free ride: one vehicle and its panel are switched on, and each of two parking spots
 * shows one of the other vehicles. Entering a collider tagged "Garaj" swaps the driving panels for
 * the garage menu. A garage button puts its pick in the store and loads the "FreeRide" scene after
 * the loading messages; start() reads the pick from there, since the store is what outlives the
 * scene. The vehicle arrays are indexed from 1, leaving slot 0 unused.
 */
#include "game/shell/FreeRideOyun.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/shell/LoadingMessages.h"

#include <string>

namespace jobsite::game {

void FreeRideOyun::start() {
    logLine("calisan");
    // Everything goes off first, so setUpVehicle() only has to switch on what belongs to the
    // chosen vehicle.
    for (int v = 1; v <= kVehicleCount; ++v) {
        Arac[v]->setActive(false);
    }
    AracPanel->setActive(false);
    for (int v = 1; v <= kVehicleCount; ++v) {
        FreeRideDownPanel[v]->setActive(false);
    }
    GarajMenu->setActive(false);

    const int picked = Settings::getInt("AracSecimi", 0);
    if (picked != 0) {
        // An unknown pick sets up nothing, and is cleared all the same.
        if (picked >= 1 && picked <= kVehicleCount) {
            setUpVehicle(picked);
        }
        // Clearing the pick makes it count for one load only; the next start without a garage
        // choice draws at random again.
        Settings::setInt("AracSecimi", 0);
        Settings::save();
    } else {
        // Vehicle 3 is only reached through the garage.
        aracsec = Random::range(1, 3);
        setUpVehicle(aracsec);
    }
}

void FreeRideOyun::setUpVehicle(int vehicle) {
    Arac[vehicle]->setActive(true);
    FreeRideDownPanel[vehicle]->setActive(true);
    // The driven vehicle must not also stand parked. fillSpot() touches only the other two, so its
    // parked copies are hidden here. The spots are drawn independently and may both show the same
    // vehicle.
    Park2Arac[vehicle]->setActive(false);
    Park3Arac[vehicle]->setActive(false);
    park2aracsec = Random::range(0, 2);
    fillSpot(Park2Arac, vehicle, park2aracsec);
    park3aracsec = Random::range(0, 2);
    fillSpot(Park3Arac, vehicle, park3aracsec);
}

// The draw must be 0 or 1. For vehicle 2 the others are {1, 3}: draw 0 shows 1 and hides 3, and
// draw 1 does the reverse.
void FreeRideOyun::fillSpot(std::array<Ref<SceneObject>, kVehicleCount + 1>& spot, int vehicle,
                            int draw) {
    int others[2];
    int n = 0;
    for (int v = 1; v <= kVehicleCount; ++v) {
        if (v != vehicle) {
            others[n++] = v;
        }
    }
    spot[others[draw]]->setActive(true);
    spot[others[1 - draw]]->setActive(false);
}

// Stays open while the machine drives out again: only a scene load closes it.
void FreeRideOyun::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Garaj")) {
        return;
    }
    AracPanel->setActive(false);
    for (int v = 1; v <= kVehicleCount; ++v) {
        FreeRideDownPanel[v]->setActive(false);
    }
    GarajMenu->setActive(true);
}

void FreeRideOyun::FreeRideArac1() {
    pick(1);
}

void FreeRideOyun::FreeRideArac2() {
    pick(2);
}

void FreeRideOyun::FreeRideArac3() {
    pick(3);
}

void FreeRideOyun::pick(int vehicle) {
    Settings::setInt("AracSecimi", vehicle);
    startSequence(FreeRideArac(), "FreeRideArac");
}

void FreeRideOyun::FreeRideGarajMenuHomeButton() {
    logLine("Free Ride'dan Çık");
    SceneManager::load("Giris");
}

// The garage's buttons show no loading message of their own.
Sequence FreeRideOyun::FreeRideArac() {
    // Each step is awaited in turn, so the scene loads only after the last message step.
    for (int step = 0; step < kLoadingMessageSteps; ++step) {
        co_await loadingMessageStep(step, LoadingText, WaitText);
    }
    SceneManager::load("FreeRide");
}

void FreeRideOyun::describe(Describe& d) {
    // The loops build numbered names such as "Arac1", matching the array index; slot 0 is not
    // exposed.
    for (int v = 1; v <= kVehicleCount; ++v) {
        d.field("FreeRideDownPanel" + std::to_string(v), FreeRideDownPanel[v]);
    }
    for (int v = 1; v <= kVehicleCount; ++v) {
        d.field("Arac" + std::to_string(v), Arac[v]);
    }
    d.field("AracPanel", AracPanel);
    d.field("GarajMenu", GarajMenu);
    d.field("aracsec", aracsec);
    for (int v = 1; v <= kVehicleCount; ++v) {
        d.field("Park2Arac" + std::to_string(v), Park2Arac[v]);
    }
    for (int v = 1; v <= kVehicleCount; ++v) {
        d.field("Park3Arac" + std::to_string(v), Park3Arac[v]);
    }
    d.field("park2aracsec", park2aracsec);
    d.field("park3aracsec", park3aracsec);
    d.field("LoadingText", LoadingText);
    d.field("WaitText", WaitText);
    d.handler("FreeRideArac1", &FreeRideOyun::FreeRideArac1);
    d.handler("FreeRideArac2", &FreeRideOyun::FreeRideArac2);
    d.handler("FreeRideArac3", &FreeRideOyun::FreeRideArac3);
    d.handler("FreeRideGarajMenuHomeButton", &FreeRideOyun::FreeRideGarajMenuHomeButton);
}

} // namespace jobsite::game
