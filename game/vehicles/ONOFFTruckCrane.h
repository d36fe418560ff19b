#pragma once
// Engine start and stop of the truck and the crane truck (one may run at a time), crane power
// on the crane truck, headlights, blinking turn indicators, the orbit / cab camera switch and
// the second semi-trailer. The six button operations are bound by content; four keys of the
// key table are read every frame.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace jobsite {
class AudioClip;
class AudioSource;
class Camera;
class Light;
class Material;
class SceneObject;
class UIImage;
} // namespace jobsite

namespace jobsite::game {

class KeyController;
class CameraOrbitCar;
class CarControllerTruck;
class CarControllerCrane;
class CraneController;
class InfoPanelCrane;
class Trailer;

class ONOFFTruckCrane : public Behaviour {
public:
    static const Color kIconLit; // white
    static const Color kIconDim; // white at alpha 50/255

    // Shared.
    Ref<KeyController> keyControllerScript;
    std::shared_ptr<AudioClip> startEngine;
    std::shared_ptr<AudioClip> stopEngine;
    bool startEngineIE_Bool = true; // the next start sequence plays and starts the engine sound
    Ref<Camera> cameraCranTruck;    // orbit camera; its object's audio source plays the cues
    Ref<Camera> camCabine;
    Ref<CameraOrbitCar> cameraOrbitCarScript;
    bool onCameraCabine_Bool = true; // the orbit camera (not the cab camera) is active
    Ref<UIImage> headlightsImage;
    Ref<UIImage> turnIndicatorImage;
    bool keyHeadlights_Bool = true;
    bool keyTurnIndicator_Bool = true;
    std::shared_ptr<AudioClip> turnIndicatorSound;
    bool turnIndicatorIE_Bool = true;        // the next blink phase lights the lamps
    bool turnIndicatorIE_Start_Bool = false; // indicators may start: an engine runs

    // Truck.
    std::shared_ptr<Material> materialTruck;  // "_EMISSION" follows the headlights
    std::vector<Ref<Light>> headlights_Truck; // elements 0 and 1 are the headlights
    std::vector<Ref<Light>> turnIndicatorTruck;
    Ref<CarControllerTruck> carControllerTruck;
    Ref<AudioSource> sound_Truck;
    bool startEngineIE_Sound_Truck = false; // the truck engine runs
    bool startTruck_Bool = true;            // the truck engine is off
    bool onBlockTruck_Bool = true;          // the truck engine is off
    Ref<SceneObject> com1;                  // its box collider is on while the truck runs
    Ref<SceneObject> dop1;
    Ref<SceneObject> dop2;
    Ref<SceneObject> trailer2;
    bool OnTrailer2_Bool = true; // the second trailer is hidden
    Ref<Trailer> trailerTruck;
    Ref<UIImage> trailer2Image;
    Ref<UIImage> iconFrame;
    bool OnImageOnTraile2 = true; // the second-trailer icon is hidden

    // Crane truck.
    std::shared_ptr<Material> materialCrane;
    std::vector<Ref<Light>> headlights_Crane;
    std::vector<Ref<Light>> turnIndicatorCrane;
    Ref<CarControllerCrane> carControllerCrane;
    Ref<AudioSource> sound_Crane;
    bool startEngineIE_Sound_Crane = false; // the crane-truck engine runs
    bool startCrane_Bool = true;            // the crane-truck engine is off
    bool onBlockCrane_Bool = true;          // the crane-truck engine is off
    bool keyOnCrane_Bool = true;            // the next crane-power key press powers on
    bool checkOoOffCraneTruck = true;       // the hook is parked; written by the crane
    Ref<CraneController> craneControllerScript;
    Ref<CraneController> craneController;
    Ref<InfoPanelCrane> InfoPanelCraneScript;

    void describe(Describe& d) override;
    void update() override;

    void StartTruck();
    void StartCrane();
    void vincaktif();  // crane power on: blocks driving, idle pitch 0.75
    void vinckapali(); // crane power off: driving allowed, idle pitch 1
    void HeadlightsON();
    void HeadlightsOFF();
    Sequence StartEngineIE();
    Sequence TurnIndicatorIE();
    void TurnIndicatorIEOn(); // one blink phase
    void OnTrailer2();
    void OnImageOnTraile();
    void CheckONHook();

private:
    AudioSource& cueSource() const; // the orbit camera's audio source
    void setLights(std::vector<Ref<Light>>& lights, bool on);
    void setEmission(const std::shared_ptr<Material>& material, bool on);
    void setCom1Collider(bool on);
    void cranePower(bool on);
};

} // namespace jobsite::game
