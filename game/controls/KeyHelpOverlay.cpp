/*
 * Builds the key help text and decides when it is rebuilt. Rewrites go through writeHelp, which
 * hands the scene's KeyController and the findings of sceneMachines to drivingHelp, appends the
 * recovery key, the extra lines and the pad layout, then fills the crane and loader columns. The
 * text builders are static and take the key table as an argument, so shippedKeyHelp can run them
 * on prefabs without an overlay. The flag shownWithPad_ links writeHelp to update: it holds the
 * pad state the current text was written for.
 */
#include "game/controls/KeyHelpOverlay.h"

#include "engine/content/Assets.h"
#include "engine/content/Prefab.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "game/crane/CraneController.h"
#include "game/crane/KeyController.h"
#include "game/loader/LoaderDrive.h"
#include "game/loader/LoaderKeyHelp.h"
#include "game/options/GamepadLayout.h"
#include "game/options/KeyLabel.h"
#include "game/vehicles/Cabin.h"
#include "game/vehicles/CarControllerCrane.h"
#include "game/vehicles/CarControllerTruck.h"
#include "game/vehicles/MachineRecovery.h"
#include "game/vehicles/ONOFFTruckCrane.h"
#include "game/vehicles/Trailer.h"
#include "game/vehicles/Trailer2.h"

namespace jobsite::game {

void KeyHelpOverlay::describe(Describe& d) {
    d.field("keyControllerScript", keyControllerScript);
    d.field("panel", panel);
    d.field("drivingText", drivingText);
    d.field("craneText", craneText);
    d.field("toggleKey", toggleKey);
    d.field("extraLines", extraLines);
    d.field("loaderText", loaderText);
    d.field("loaderMachine", loaderMachine);
}

void KeyHelpOverlay::start() {
    // Also sets shownWithPad_, so the first update compares against a real pad state instead of
    // the default false.
    writeHelp();
    panel->setActive(false);
}

void KeyHelpOverlay::update() {
    // Compared with the pad state at the last write, not the last frame, so a pad plugged in while
    // the panel is hidden still counts as a change.
    const bool padChanged = Input::gamepadConnected() != shownWithPad_;
    if (Input::getKeyDown(toggleKey)) {
        // Text is written before the panel is shown, so stale help never appears; closing needs no
        // rewrite.
        if (!panel->activeSelf()) {
            writeHelp();
        }
        panel->setActive(!panel->activeSelf());
    } else if (padChanged && panel->activeSelf()) {
        writeHelp();
    }
}

void KeyHelpOverlay::writeHelp() {
    // The key table and the driving and crane texts are used unchecked and must be set; loaderText
    // alone may be absent.
    const KeyController& keys = *keyControllerScript;
    std::string driving = drivingHelp(keys, sceneMachines());
    if (const MachineRecovery* recovery = findFirst<MachineRecovery>()) {
        driving += "\n" + keyLabel(recovery->recoverKey) + ":  back on the wheels (recover)";
    }
    if (!extraLines.empty()) {
        driving += "\n" + extraLines;
    }
    shownWithPad_ = Input::gamepadConnected();
    if (const auto* pad = keys.getComponent<GamepadLayout>(); pad && shownWithPad_) {
        driving += "\n\n" + pad->helpText();
    }
    drivingText->text = driving;
    // A play scene switches its level's machines on as it starts, so look each time it opens.
    craneText->text = findFirst<CraneController>() ? craneHelp(keys) : "";
    // A level's loader is its own group's, switched on as the level starts: find the one the
    // scene drives rather than rely on a reference the play scene cannot hold.
    // Free ride names its loader, which stands switched off while another machine is driven.
    const SceneObject* loader = loaderMachine.get();
    // A switched-off loader counts as none, which lets the search below find another one that is
    // driven.
    if (loader && !loader->activeInHierarchy()) {
        loader = nullptr;
    }
    if (!loader) {
        if (const LoaderDrive* drive = findFirst<LoaderDrive>()) {
            loader = &drive->object();
        }
    }
    // The empty string matters: it clears a column left from an earlier opening when the loader
    // has gone.
    if (loaderText) {
        loaderText->text = loader ? loaderKeyHelp(*loader) : "";
    }
}

namespace {

std::string line(const std::string& keys, const char* action) {
    return keys + ":  " + action + "\n";
}
std::string pair(KeyCode a, KeyCode b) {
    return keyLabel(a) + " / " + keyLabel(b);
}
// The order must match the legend that craneHelp prints: front left, front right, back left, back
// right.
std::string corners(KeyCode fl, KeyCode fr, KeyCode bl, KeyCode br) {
    return keyLabel(fl) + " " + keyLabel(fr) + " " + keyLabel(bl) + " " + keyLabel(br);
}
std::string held(KeyCode modifier, const std::string& keys) {
    return keyLabel(modifier) + " + " + keys;
}

} // namespace

// Machines starts with its flags true, so each one has to be assigned here; a new flag left out
// would show its line in every scene.
KeyHelpOverlay::Machines KeyHelpOverlay::sceneMachines() {
    Machines has;
    const auto* truck = findFirst<CarControllerTruck>();
    has.horn = truck || findFirst<CarControllerCrane>();
    has.lights = findFirst<ONOFFTruckCrane>() != nullptr;
    has.truckLift = truck && truck->storUpTruck;
    // A trailer stands in free ride's town whichever machine is driven; only a truck couples.
    has.trailer = has.horn && findFirst<Trailer>();
    has.covers = has.horn && findFirst<Trailer2>();
    has.cab = findFirst<Cabin>();
    return has;
}

// Labels taken from the key table follow a rebinding. The throttle, steering, mouse and Esc lines
// are fixed text and have to be edited by hand if those controls change.
std::string KeyHelpOverlay::drivingHelp(const KeyController& k, const Machines& has) {
    std::string s = "DRIVING\n";
    s += line("W / S, Up / Down", "throttle, reverse");
    s += line("A / D, Left / Right", "steer");
    s += line(keyLabel(k.handBrake), "hand brake");
    if (has.horn) {
        s += line(keyLabel(k.beepSound), "horn");
    }
    if (has.lights) {
        s += line(keyLabel(k.headlinghts), "headlights");
        s += line(keyLabel(k.turning), "indicators");
    }
    if (has.truckLift) {
        s += line(pair(k.uPTruckLift, k.downTruckLift), "truck lift up, down");
    }
    s += line(keyLabel(k.cameraCraneA_B), "orbit or cab camera");
    s += line(keyLabel(k.cameraOnMouse) + " (hold)", "free the pointer");
    s += line("Right mouse (hold)", "look around");
    s += line("Esc", "free the pointer; click the world to look again");
    s += line("Mouse wheel", "zoom");
    if (has.trailer) {
        s += line(keyLabel(k.joinTrailer), "couple the trailer");
    }
    if (has.covers) {
        s += line(keyLabel(k.openTrailer), "trailer covers");
    }
    if (has.cab) {
        s += line(pair(has.cab->keyLeftDoor, has.cab->keyRightDoor), "cab doors, left, right");
        s +=
            line(pair(has.cab->keyLeftWindow, has.cab->keyRightWindow), "cab windows, left, right");
    }
    // Drops the last newline, since writeHelp puts its own "\n" before whatever it appends.
    s.pop_back();
    return s;
}

std::string KeyHelpOverlay::shippedKeyHelp() {
    SceneObject& table = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
    const KeyController& keys = *table.getComponent<KeyController>();
    SceneObject& truck = instantiate(Assets::load<Prefab>("prefabs/truck.json"));
    // Keeps the default true flags, so the optional lines are all printed; a null cab would leave
    // out just the door and window lines.
    Machines every;
    every.cab = truck.getComponentInChildren<Cabin>();
    return drivingHelp(keys, every) + "\n" + craneHelp(keys) + "\n";
}

std::string KeyHelpOverlay::craneHelp(const KeyController& k) {
    std::string s = "CRANE\n";
    s += line(keyLabel(k.onOffCrane), "crane power");
    s += line(keyLabel(k.onOffHook), "release or park the hook");
    // The slew and boom keys' names run against what they do.
    s += line(pair(k.rotationCraneRight, k.rotationCraneLeft), "slew left, right");
    s += line(pair(k.arrowDown, k.arrowUp), "boom up, down");
    // The pairs are ordered by what CraneController::runKeys does: arrowBack_B extends the
    // telescope and hookUp_A lowers the hook.
    s += line(held(k.arrow_AB, pair(k.arrowBack_B, k.arrowForward_A)), "telescope out, in");
    s += line(held(k.hook_AB, pair(k.hookUp_A, k.hookDown_B)), "hook down, up");
    // Prints only the front-left direction keys for the four corners, so the line holds while the
    // other corners share them. The beams line below does the same.
    s += line(corners(k.supportsFL_AB, k.supportsFR_AB, k.supportsBL_AB, k.supportsBR_AB) + " + " +
                  pair(k.supportsFL_A, k.supportsFL_B),
              "legs down, up");
    s += line(corners(k.supportsLiftFL_AB, k.supportsLiftFR_AB, k.supportsLiftBL_AB,
                      k.supportsLiftBR_AB) +
                  " + " + pair(k.supportsLiftFL_A, k.supportsLiftFL_B),
              "beams out, in");
    s += "      (corners front left, front right, back left, back right)\n";
    s += line(keyLabel(k.cargoCapture), "hook or drop the cargo");
    s += line(keyLabel(k.hookCamera), "hook camera on, off");
    s.pop_back();
    return s;
}

} // namespace jobsite::game
