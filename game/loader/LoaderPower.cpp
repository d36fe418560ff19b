/*
 * Switches the loader's drive, engine sound and camera on and off from one button, and each frame
 * gives way to a truck or crane truck that runs. StartLoader picks switchOn or switchOff by
 * engineOn, the state that update also uses for the button colour and the panel. The camera has
 * its own flag, because it stays on the loader after a plain switch-off and goes back only once
 * another machine runs.
 */
#include "game/loader/LoaderPower.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIImage.h"
#include "game/loader/LoaderDrive.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/world/CameraOrbitCar.h"

namespace jobsite::game {

void LoaderPower::describe(Describe& d) {
    d.field("loaderDrive", loaderDrive);
    d.field("engineSound", engineSound);
    d.field("cueSource", cueSource);
    d.field("startEngine", startEngine);
    d.field("stopEngine", stopEngine);
    d.field("startToRunSeconds", startToRunSeconds);
    d.field("truckCranePower", truckCranePower);
    d.field("cameraOrbitCarScript", cameraOrbitCarScript);
    d.field("camTarget", camTarget);
    d.field("engineOn", engineOn);
    d.field("engineButton", engineButton);
    d.field("panel", panel);
    d.field("runningColor", runningColor);
    d.field("stoppedColor", stoppedColor);
    d.handler("StartLoader", &LoaderPower::StartLoader);
}

// The block flags read the other way round: a false one means that machine is running. Without a
// truckCranePower nothing else can run.
bool LoaderPower::otherMachineRuns() const {
    const ONOFFTruckCrane* power = truckCranePower.get();
    return power && (!power->onBlockTruck_Bool || !power->onBlockCrane_Bool);
}

// A truck started by its own button takes the keys and the camera back.
void LoaderPower::update() {
    if (otherMachineRuns()) {
        if (engineOn) {
            switchOff();
        }
        giveCameraBack();
    }
    if (UIImage* button = engineButton.get()) {
        button->color = engineOn ? runningColor : stoppedColor;
    }
    // Compared first, so setActive is called only when the state changes and not every frame.
    if (SceneObject* buttons = panel.get(); buttons && buttons->activeSelf() != engineOn) {
        buttons->setActive(engineOn);
    }
}

void LoaderPower::StartLoader() {
    if (engineOn) {
        switchOff();
    } else {
        switchOn();
    }
}

void LoaderPower::switchOn() {
    // Called only for a machine that is running, to stop it. A flag still false at the next update
    // would make the loader switch itself off again.
    if (ONOFFTruckCrane* power = truckCranePower.get()) {
        if (!power->onBlockTruck_Bool) {
            power->StartTruck();
        }
        if (!power->onBlockCrane_Bool) {
            power->StartCrane();
        }
    }
    engineOn = true;
    loaderDrive->setEnabled(true);
    if (CameraOrbitCar* camera = cameraOrbitCarScript.get(); camera && camTarget) {
        // Saved only on the first take. After off and on again truckCam is still camTarget, and
        // saving that would lose the truck's own target.
        if (!cameraTaken_) {
            savedTruckCam_ = camera->truckCam;
            cameraTaken_ = true;
        }
        camera->truckCam = camTarget;
        camera->cameraCraneTruck = true;
    }
    startSequence(runEngineAfterStart(), "runEngineAfterStart");
}

void LoaderPower::switchOff() {
    engineOn = false;
    loaderDrive->park();
    loaderDrive->setEnabled(false);
    engineSound->stop();
    if (AudioSource* cue = cueSource.get()) {
        cue->playOneShot(stopEngine, 1.0f);
    }
}

void LoaderPower::giveCameraBack() {
    if (!cameraTaken_) {
        return;
    }
    if (CameraOrbitCar* camera = cameraOrbitCarScript.get()) {
        camera->truckCam = savedTruckCam_;
    }
    cameraTaken_ = false;
}

// The wait runs even without a cue source, so the running sound starts equally late either way.
Sequence LoaderPower::runEngineAfterStart() {
    if (AudioSource* cue = cueSource.get()) {
        cue->playOneShot(startEngine, 1.0f);
    }
    co_await waitForSeconds(startToRunSeconds);
    // Switched off again before the engine caught.
    if (engineOn) {
        engineSound->play();
    }
}

} // namespace jobsite::game
