/*
 * Starts and stops a truck and a crane truck and drives what depends on their engines: sounds,
 * lamps, icons, crane power and the second trailer. StartTruck and StartCrane are toggles, and
 * each refuses to start its machine while the other one's onBlock flag is false. The
 * startEngineIE_Sound flags they set then tell the lamp code which machine to light. Button
 * handlers and the key checks in update end in the same methods, so the state lives in the member
 * flags and not in the callers. Engine sound and blinking need time and run as sequences beside
 * update.
 */
#include "game/vehicles/ONOFFTruckCrane.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/crane/CraneController.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/Trailer.h"
#include "game/world/CabCameraSwitch.h"
#include "game/world/CameraOrbitCar.h"

namespace jobsite::game {

namespace {
constexpr float kCranePoweredIdlePitch = 0.75f;
constexpr float kIdlePitch = 1.0f;
// One full blink is two phases, lit and dark, so 0.7 s.
constexpr float kBlinkPhaseSeconds = 0.35f; // scaled game time
constexpr float kStartToRunSeconds = 0.5f;  // start clip to running-engine sound
} // namespace

const Color ONOFFTruckCrane::kIconLit{1, 1, 1, 1};
const Color ONOFFTruckCrane::kIconDim{1, 1, 1, 50.0f / 255.0f};

// The strings are the names under which content finds fields and handlers, so renaming a member
// here must not change its string. The sequences and CheckONHook are not registered, since only
// this class starts them.
void ONOFFTruckCrane::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("startEngine", startEngine);
    d.field("stopEngine", stopEngine);
    d.field("startEngineIE_Bool", startEngineIE_Bool);
    d.field("cameraCranTruck", cameraCranTruck);
    d.field("camCabine", camCabine);
    d.field("cameraOrbitCarScript", cameraOrbitCarScript);
    d.field("onCameraCabine_Bool", onCameraCabine_Bool);
    d.field("headlightsImage", headlightsImage);
    d.field("turnIndicatorImage", turnIndicatorImage);
    d.field("keyHeadlights_Bool", keyHeadlights_Bool);
    d.field("keyTurnIndicator_Bool", keyTurnIndicator_Bool);
    d.field("turnIndicatorSound", turnIndicatorSound);
    d.field("turnIndicatorIE_Bool", turnIndicatorIE_Bool);
    d.field("turnIndicatorIE_Start_Bool", turnIndicatorIE_Start_Bool);

    d.field("materialTruck", materialTruck);
    d.field("headlights_Truck", headlights_Truck);
    d.field("turnIndicatorTruck", turnIndicatorTruck);
    d.field("carControllerTruck", carControllerTruck);
    d.field("sound_Truck", sound_Truck);
    d.field("startEngineIE_Sound_Truck", startEngineIE_Sound_Truck);
    d.field("startTruck_Bool", startTruck_Bool);
    d.field("onBlockTruck_Bool", onBlockTruck_Bool);
    d.field("com1", com1);
    d.field("dop1", dop1);
    d.field("dop2", dop2);
    d.field("trailer2", trailer2);
    d.field("OnTrailer2_Bool", OnTrailer2_Bool);
    d.field("trailerTruck", trailerTruck);
    d.field("trailer2Image", trailer2Image);
    d.field("iconFrame", iconFrame);
    d.field("OnImageOnTraile2", OnImageOnTraile2);

    d.field("materialCrane", materialCrane);
    d.field("headlights_Crane", headlights_Crane);
    d.field("turnIndicatorCrane", turnIndicatorCrane);
    d.field("carControllerCrane", carControllerCrane);
    d.field("sound_Crane", sound_Crane);
    d.field("startEngineIE_Sound_Crane", startEngineIE_Sound_Crane);
    d.field("startCrane_Bool", startCrane_Bool);
    d.field("onBlockCrane_Bool", onBlockCrane_Bool);
    d.field("keyOnCrane_Bool", keyOnCrane_Bool);
    d.field("checkOoOffCraneTruck", checkOoOffCraneTruck);
    d.field("craneControllerScript", craneControllerScript);
    d.field("craneController", craneController);
    d.field("InfoPanelCraneScript", InfoPanelCraneScript);

    d.handler("StartTruck", &ONOFFTruckCrane::StartTruck);
    d.handler("StartCrane", &ONOFFTruckCrane::StartCrane);
    d.handler("vincaktif", &ONOFFTruckCrane::vincaktif);
    d.handler("vinckapali", &ONOFFTruckCrane::vinckapali);
    d.handler("OnTrailer2", &ONOFFTruckCrane::OnTrailer2);
    d.handler("OnImageOnTraile", &ONOFFTruckCrane::OnImageOnTraile);
    d.handler("HeadlightsON", &ONOFFTruckCrane::HeadlightsON);
    d.handler("HeadlightsOFF", &ONOFFTruckCrane::HeadlightsOFF);
}

// Looked up again on each call and never cached. Engine cues and the indicator sound share this
// one source, which is why stopping the indicators calls stop on it.
AudioSource& ONOFFTruckCrane::cueSource() const {
    auto* source = cameraCranTruck->object().getComponent<AudioSource>();
    if (!source) {
        throw MissingReference(cameraCranTruck->object().path() + " has no AudioSource");
    }
    return *source;
}

// Switches the whole list. An empty list does nothing, so callers can pass both machines' lists
// without checking which machine the level has.
void ONOFFTruckCrane::setLights(std::vector<Ref<Light>>& lights, bool on) {
    for (Ref<Light>& light : lights) {
        light->setEnabled(on);
    }
}

// A missing material throws, so callers have to know the machine exists before they call;
// HeadlightsOFF tests the lamp list for that.
void ONOFFTruckCrane::setEmission(const std::shared_ptr<Material>& material, bool on) {
    if (!material) {
        throw MissingReference("a headlight material that was never set");
    }
    if (on) {
        material->enableKeyword(Material::kEmissionKeyword);
    } else {
        material->disableKeyword(Material::kEmissionKeyword);
    }
}

// com1 has to carry a BoxCollider. The throw would leave a start halfway, with onBlockTruck_Bool
// already false and startTruck_Bool still true.
void ONOFFTruckCrane::setCom1Collider(bool on) {
    auto* box = com1->getComponent<BoxCollider>();
    if (!box) {
        throw MissingReference(com1->path() + " has no BoxCollider");
    }
    box->setEnabled(on);
}

// Toggle: startTruck_Bool true means the engine is off and this call starts it. Only starting can
// be refused; stopping needs no condition. With the crane truck running, onBlockCrane_Bool is
// false and the call returns before it changes anything.
void ONOFFTruckCrane::StartTruck() {
    if (startTruck_Bool) {
        if (!onBlockCrane_Bool) {
            return; // the crane truck runs
        }
        // The sequence reads startEngineIE_Sound_Truck only after its wait, so setting the flag on
        // the next line is early enough.
        startSequence(StartEngineIE(), "StartEngineIE");
        startEngineIE_Sound_Truck = true;
        onBlockTruck_Bool = false;
        carControllerTruck->setEnabled(true);
        setCom1Collider(true);
        carControllerTruck->keyHorn_Bool = true;
        startTruck_Bool = false;
        // Tells the orbit camera which machine was started last: StartCrane writes false. Stopping
        // an engine leaves it alone.
        cameraOrbitCarScript->cameraCraneTruck = true;
        turnIndicatorIE_Start_Bool = true;
    } else {
        carControllerTruck->setEnabled(false);
        startEngineIE_Sound_Truck = false;
        // Arms StartEngineIE for the next start, whichever machine that is; without this the
        // sequence would return at once and the engine would start silently.
        startEngineIE_Bool = true;
        setCom1Collider(false);
        sound_Truck->stop();
        cueSource().playOneShot(stopEngine, 1.0f);
        onBlockTruck_Bool = true;
        carControllerTruck->keyHorn_Bool = false;
        startTruck_Bool = true;
        turnIndicatorIE_Start_Bool = false;
    }
}

// Same toggle as StartTruck with the roles swapped, so onBlockTruck_Bool is the flag that refuses
// a start. It also calls the crane's info panel, on start and on stop alike.
void ONOFFTruckCrane::StartCrane() {
    if (startCrane_Bool) {
        if (!onBlockTruck_Bool) {
            return; // the truck runs
        }
        startSequence(StartEngineIE(), "StartEngineIE");
        startEngineIE_Sound_Crane = true;
        onBlockCrane_Bool = false;
        carControllerCrane->setEnabled(true);
        carControllerCrane->keyHorn_Bool = true;
        turnIndicatorIE_Start_Bool = true;
        cameraOrbitCarScript->cameraCraneTruck = false;
        InfoPanelCraneScript->PanelCrane();
        InfoPanelCraneScript->IconPanelCrane();
        // Runs after the refusal test, so a refused start leaves the crane controller untouched.
        CheckONHook();
        startCrane_Bool = false;
    } else {
        carControllerCrane->setEnabled(false);
        startEngineIE_Sound_Crane = false;
        startEngineIE_Bool = true;
        sound_Crane->stop();
        cueSource().playOneShot(stopEngine, 1.0f);
        onBlockCrane_Bool = true;
        carControllerCrane->keyHorn_Bool = false;
        turnIndicatorIE_Start_Bool = false;
        craneController->onOffCrane_Bool = false;
        InfoPanelCraneScript->PanelCrane();
        InfoPanelCraneScript->IconPanelCrane();
        startCrane_Bool = true;
    }
}

// Plays the start clip, waits half a second and then starts the engine sound. Both machines share
// it, and the startEngineIE_Sound flags pick the source to play.
Sequence ONOFFTruckCrane::StartEngineIE() {
    if (!startEngineIE_Bool) {
        co_return;
    }
    cueSource().playOneShot(startEngine, 1.0f);
    co_await waitForSeconds(kStartToRunSeconds);
    // Tested after the wait and not before, so an engine switched off within that half second does
    // not get its running sound.
    if (startEngineIE_Sound_Truck) {
        sound_Truck->play();
    }
    if (startEngineIE_Sound_Crane) {
        sound_Crane->play();
    }
    // Cleared once the sound is on; the stop branch of StartTruck or StartCrane sets it again.
    startEngineIE_Bool = false;
}

// The one place where crane power changes, used by both the buttons and the key. The conditions on
// engine and hook are tested in update's key branch, not here.
void ONOFFTruckCrane::cranePower(bool on) {
    // blockCarController set means "driving allowed": a powered crane takes the drive away.
    craneControllerScript->onOffCrane_Bool = on;
    carControllerCrane->blockCarController = !on;
    carControllerCrane->minPitch = on ? kCranePoweredIdlePitch : kIdlePitch;
    craneController->onOffCrane_Bool = on;
    InfoPanelCraneScript->StartCraneText();
    // Keeps the key in step with the buttons: after vincaktif from a button this is false, so the
    // next key press powers off instead of on again.
    keyOnCrane_Bool = !on;
}

void ONOFFTruckCrane::vincaktif() {
    cranePower(true);
}

void ONOFFTruckCrane::vinckapali() {
    cranePower(false);
}

// Sets only the controller's power flag. It does not go through cranePower, so the drive block,
// the idle pitch and keyOnCrane_Bool stay as they were.
void ONOFFTruckCrane::CheckONHook() {
    if (!craneControllerScript->onHook_Bool) {
        craneControllerScript->onOffCrane_Bool = true;
    }
}

// Lights only the machine whose engine runs; with both engines off nothing changes, not even the
// icon. The lists need at least two lamps, since at() throws on a shorter one.
void ONOFFTruckCrane::HeadlightsON() {
    if (startEngineIE_Sound_Truck) {
        headlights_Truck.at(0)->setEnabled(true);
        headlights_Truck.at(1)->setEnabled(true);
        setEmission(materialTruck, true);
        headlightsImage->color = kIconLit;
    }
    if (startEngineIE_Sound_Crane) {
        headlights_Crane.at(0)->setEnabled(true);
        headlights_Crane.at(1)->setEnabled(true);
        setEmission(materialCrane, true);
        headlightsImage->color = kIconLit;
    }
}

// A level with only one of the two machines has no lamps for the other.
void ONOFFTruckCrane::HeadlightsOFF() {
    setLights(headlights_Truck, false);
    setLights(headlights_Crane, false);
    if (!headlights_Truck.empty()) {
        setEmission(materialTruck, false);
    }
    if (!headlights_Crane.empty()) {
        setEmission(materialCrane, false);
    }
    headlightsImage->color = kIconDim;
}

// Never ends by itself. update stops it by the name "TurnIndicatorIE", which must match the one
// given to startSequence.
Sequence ONOFFTruckCrane::TurnIndicatorIE() {
    for (;;) {
        TurnIndicatorIEOn();
        co_await waitForSeconds(kBlinkPhaseSeconds);
    }
}

void ONOFFTruckCrane::TurnIndicatorIEOn() {
    // The icon is dim while the lamps are lit and lit while they are dark.
    if (turnIndicatorIE_Bool) {
        turnIndicatorImage->color = kIconDim;
        // The engine flags are read on every lit phase, so when an engine stops during blinking
        // its lamps go dark at the next phase and stay dark.
        if (startEngineIE_Sound_Truck) {
            setLights(turnIndicatorTruck, true);
        }
        if (startEngineIE_Sound_Crane) {
            setLights(turnIndicatorCrane, true);
        }
        turnIndicatorIE_Bool = false;
    } else {
        turnIndicatorImage->color = kIconLit;
        // Both lists are cleared without asking which engine runs, so lamps lit before an engine
        // stop are not left on.
        setLights(turnIndicatorTruck, false);
        setLights(turnIndicatorCrane, false);
        turnIndicatorIE_Bool = true;
    }
}

void ONOFFTruckCrane::update() {
    const KeyController& k = *keyControllerScript;

    // The cab camera sits in the cab of the machine being driven, so the key works whichever
    // engine runs.
    if (Input::getKeyDown(k.cameraCraneA_B)) {
        // toggle takes the current state and its result is stored as the new one, so the flag has
        // to go through this call on every switch.
        onCameraCabine_Bool =
            CabCameraSwitch::toggle(*cameraCranTruck, *camCabine, onCameraCabine_Bool);
    }

    if (Input::getKeyDown(k.headlinghts)) {
        if (keyHeadlights_Bool) {
            HeadlightsON();
            keyHeadlights_Bool = false;
        } else {
            HeadlightsOFF();
            keyHeadlights_Bool = true;
        }
    }

    if (Input::getKeyDown(k.turning)) {
        // Starting needs a running engine, but the branch that stops does not ask for one, so
        // blinking can still be switched off after the engine has stopped.
        if (keyTurnIndicator_Bool && turnIndicatorIE_Start_Bool) {
            startSequence(TurnIndicatorIE(), "TurnIndicatorIE");
            AudioSource& cue = cueSource();
            cue.setClip(turnIndicatorSound);
            cue.play();
            keyTurnIndicator_Bool = false;
        } else if (!keyTurnIndicator_Bool) {
            stopSequence("TurnIndicatorIE");
            turnIndicatorImage->color = kIconDim;
            cueSource().stop();
            // The sequence may be stopped in its lit phase, and no later phase would then darken
            // the lamps.
            setLights(turnIndicatorTruck, false);
            setLights(turnIndicatorCrane, false);
            keyTurnIndicator_Bool = true;
        }
    }

    // The crane-power key takes only with the crane truck running and the hook parked.
    if (Input::getKeyDown(k.onOffCrane) && !startCrane_Bool && checkOoOffCraneTruck) {
        if (keyOnCrane_Bool) {
            vincaktif();
        } else {
            vinckapali();
        }
    }
}

// Swaps dop1 and dop2 for trailer2 and back. Showing it needs the truck engine running and
// key_joinTrailer_Bool set; hiding it has no condition. A refused call changes nothing, so it can
// be repeated.
void ONOFFTruckCrane::OnTrailer2() {
    if (OnTrailer2_Bool) {
        if (!startTruck_Bool && trailerTruck->key_joinTrailer_Bool) {
            dop1->setActive(false);
            dop2->setActive(false);
            trailer2->setActive(true);
            OnTrailer2_Bool = false;
            logLine("acti");
        }
    } else {
        dop1->setActive(true);
        dop2->setActive(true);
        trailer2->setActive(false);
        OnTrailer2_Bool = true;
        logLine("kapatti");
    }
}

// Shows or hides the icon and its frame together. As in OnTrailer2, only showing needs the truck
// engine.
void ONOFFTruckCrane::OnImageOnTraile() {
    if (OnImageOnTraile2) {
        if (!startTruck_Bool) {
            trailer2Image->setEnabled(true);
            iconFrame->setEnabled(true);
            OnImageOnTraile2 = false;
        }
    } else {
        trailer2Image->setEnabled(false);
        iconFrame->setEnabled(false);
        OnImageOnTraile2 = true;
    }
}

} // namespace jobsite::game
