#pragma once
// The loader's engine switch: one on-screen button starts and stops it. Only one machine drives
// at a time: starting the loader stops a running truck or crane truck, and a truck or crane
// truck started meanwhile stops the loader. The orbit camera follows the loader while it runs,
// and its button shows whether the engine runs.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace jobsite {
class AudioClip;
class AudioSource;
class SceneObject;
class Transform;
class UIImage;
} // namespace jobsite

namespace jobsite::game {

class LoaderDrive;
class ONOFFTruckCrane;
class CameraOrbitCar;

class LoaderPower : public Behaviour {
public:
    void describe(Describe& d) override;
    void update() override;

    void StartLoader(); // on when off, off when on

    Ref<LoaderDrive> loaderDrive;
    Ref<AudioSource> engineSound; // the running engine
    Ref<AudioSource> cueSource;   // plays the start and stop clips
    std::shared_ptr<AudioClip> startEngine;
    std::shared_ptr<AudioClip> stopEngine;
    float startToRunSeconds = 0.5f;           // start clip to running engine, scaled time
    Ref<ONOFFTruckCrane> truckCranePower;     // may be empty in a scene without trucks
    Ref<CameraOrbitCar> cameraOrbitCarScript; // may be empty
    Ref<Transform> camTarget;                 // what the orbit camera circles while it runs
    bool engineOn = false;
    Ref<UIImage> engineButton; // may be empty; coloured each frame by engineOn
    // May be empty: the loader's working buttons, where another machine's panel shares the
    // screen, shown only while the loader runs.
    Ref<SceneObject> panel;
    Color runningColor{0.13f, 0.55f, 0.2f, 0.95f};
    Color stoppedColor{0.55f, 0.12f, 0.1f, 0.9f};

private:
    bool otherMachineRuns() const;
    void switchOn();
    void switchOff();
    void giveCameraBack();
    Sequence runEngineAfterStart();

    Ref<Transform> savedTruckCam_;
    bool cameraTaken_ = false;
};

} // namespace jobsite::game
