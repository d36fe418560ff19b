/*
 * Builds the help columns as plain text from the key table and from what the scene holds at that
 * moment. Opening the panel, or a pad coming or going while it is open, runs writeHelp again,
 * which looks up the recovery, crane and loader afresh. The static text builders need no overlay
 * instance, so the manual's text comes from the same code as the screen's.
 */
#include "game/world/KeyHelpOverlay.h"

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
#include "game/vehicles/MachineRecovery.h"

#include <cctype>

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
    // Also sets shownWithPad_, which update compares against from its first frame.
    writeHelp();
    panel->setActive(false);
}

void KeyHelpOverlay::update() {
    const bool padChanged = Input::gamepadConnected() != shownWithPad_;
    if (Input::getKeyDown(toggleKey)) {
        if (!panel->activeSelf()) {
            // Written before the panel shows, so it never opens with old text. A pad change while
            // it is hidden needs no work of its own for the same reason.
            writeHelp();
        }
        panel->setActive(!panel->activeSelf());
    } else if (padChanged && panel->activeSelf()) {
        writeHelp();
    }
}

void KeyHelpOverlay::writeHelp() {
    const KeyController& keys = *keyControllerScript;
    // The built column ends without a newline, so each addition below brings its own in front.
    std::string driving = drivingHelp(keys);
    if (const MachineRecovery* recovery = findFirst<MachineRecovery>()) {
        driving += "\n" + keyLabel(recovery->recoverKey) + ":  back on the wheels (recover)";
    }
    if (!extraLines.empty()) {
        driving += "\n" + extraLines;
    }
    // Stored even when the key table has no GamepadLayout; otherwise update would see a change,
    // and rewrite the open panel, on every frame with a pad connected.
    shownWithPad_ = Input::gamepadConnected();
    if (const auto* pad = keys.getComponent<GamepadLayout>(); pad && shownWithPad_) {
        driving += "\n\n" + pad->helpText();
    }
    drivingText->text = driving;
    // A play scene switches its level's machines on as it starts, so look each time it opens.
    craneText->text = findFirst<CraneController>() ? craneHelp(keys) : "";
    // A level's loader is its own group's, switched on as the level starts: find the one the
    // scene drives rather than rely on a reference the play scene cannot hold.
    const SceneObject* loader = loaderMachine.get();
    // A loader set in loaderMachine wins; the search is only the fallback.
    if (!loader) {
        if (const LoaderDrive* drive = findFirst<LoaderDrive>()) {
            loader = &drive->object();
        }
    }
    if (loaderText) {
        loaderText->text = loader ? loaderKeyHelp(*loader) : "";
    }
}

std::string KeyHelpOverlay::keyLabel(KeyCode key) {
    if (key == KeyCode::None) {
        return "-";
    }
    // Punctuation reads better as itself; "-" alone stays the unbound mark.
    if (key == KeyCode::Minus) {
        return "Minus";
    }
    if (key == KeyCode::Equals) {
        return "=";
    }
    if (key == KeyCode::Comma) {
        return ",";
    }
    std::string name(keyName(key));
    // A key without a name still gets a distinct label, its number after "#".
    if (name.empty()) {
        return "#" + std::to_string(static_cast<int>(key));
    }
    if (name.starts_with("Alpha")) {
        // "Alpha1" becomes "1": the prefix is five letters long.
        return name.substr(5);
    }
    if (name.ends_with("Arrow")) {
        // "UpArrow" becomes "Up". There is no return here, as the rest still goes through the word
        // split below.
        name.resize(name.size() - 5);
    }
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cctype calls are undefined for negative values, which a plain char can hold.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // "PageUp" -> "Page Up", "Keypad5" -> "Keypad 5", but "F1" stays whole.
        const bool wordStart =
            i > 0 && (std::isupper(c) ||
                      (std::isdigit(c) && std::islower(static_cast<unsigned char>(name[i - 1]))));
        // Only a digit after a lower-case letter starts a word, so "F10" also stays whole: its 1
        // follows a capital and its 0 follows a digit.
        if (wordStart) {
            label += ' ';
        }
        label += name[i];
    }
    return label;
}

namespace {

std::string line(const std::string& keys, const char* action) {
    return keys + ":  " + action + "\n";
}
// The keys print in argument order, so callers must pass them in the order of the action's words:
// for "up, down" the key that moves up comes first.
std::string pair(KeyCode a, KeyCode b) {
    return KeyHelpOverlay::keyLabel(a) + " / " + KeyHelpOverlay::keyLabel(b);
}
std::string corners(KeyCode fl, KeyCode fr, KeyCode bl, KeyCode br) {
    return KeyHelpOverlay::keyLabel(fl) + " " + KeyHelpOverlay::keyLabel(fr) + " " +
           KeyHelpOverlay::keyLabel(bl) + " " + KeyHelpOverlay::keyLabel(br);
}
std::string held(KeyCode modifier, const std::string& keys) {
    return KeyHelpOverlay::keyLabel(modifier) + " + " + keys;
}

} // namespace

// The throttle, steering, mouse and Esc lines are fixed text and do not follow a change in the key
// table; the other lines read their keys from it.
std::string KeyHelpOverlay::drivingHelp(const KeyController& k) {
    std::string s = "DRIVING\n";
    s += line("W / S, Up / Down", "throttle, reverse");
    s += line("A / D, Left / Right", "steer");
    s += line(keyLabel(k.handBrake), "hand brake");
    s += line(keyLabel(k.beepSound), "horn");
    s += line(keyLabel(k.headlinghts), "headlights");
    s += line(keyLabel(k.turning), "indicators");
    s += line(pair(k.uPTruckLift, k.downTruckLift), "truck lift up, down");
    s += line(keyLabel(k.cameraCraneA_B), "orbit or cab camera");
    s += line(keyLabel(k.cameraOnMouse) + " (hold)", "free the pointer");
    s += line("Right mouse (hold)", "look around");
    s += line("Esc", "free the pointer; click the world to look again");
    s += line("Mouse wheel", "zoom");
    s += line(keyLabel(k.joinTrailer), "couple the trailer");
    s += line(keyLabel(k.openTrailer), "trailer covers");
    // Drops the newline that line() put after the last entry, so callers decide what separates the
    // columns.
    s.pop_back();
    return s;
}

std::string KeyHelpOverlay::shippedKeyHelp() {
    SceneObject& table = instantiate(Assets::load<Prefab>("prefabs/key_controller.json"));
    // The prefab must carry a KeyController, as the result is dereferenced unchecked. The object
    // is not destroyed here and stays in the scene after the text is returned.
    const KeyController& keys = *table.getComponent<KeyController>();
    return drivingHelp(keys) + "\n" + craneHelp(keys) + "\n";
}

std::string KeyHelpOverlay::craneHelp(const KeyController& k) {
    std::string s = "CRANE\n";
    s += line(keyLabel(k.onOffCrane), "crane power");
    s += line(keyLabel(k.onOffHook), "release or park the hook");
    // The slew and boom keys' names run against what they do.
    s += line(pair(k.rotationCraneRight, k.rotationCraneLeft), "slew left, right");
    s += line(pair(k.arrowDown, k.arrowUp), "boom up, down");
    s += line(held(k.arrow_AB, pair(k.arrowBack_B, k.arrowForward_A)), "telescope out, in");
    // As with slew and boom, the order follows the action's words and not the field names:
    // hookUp_A stands first, against "down". Sorting the arguments by name would make the help
    // tell the player the reverse.
    s += line(held(k.hook_AB, pair(k.hookUp_A, k.hookDown_B)), "hook down, up");
    // Prints the four corner modifiers, then a single down and up pair read from the front left
    // fields to stand for all corners. The beams line below does the same.
    s += line(corners(k.supportsFL_AB, k.supportsFR_AB, k.supportsBL_AB, k.supportsBR_AB) + " + " +
                  pair(k.supportsFL_A, k.supportsFL_B),
              "legs down, up");
    s += line(corners(k.supportsLiftFL_AB, k.supportsLiftFR_AB, k.supportsLiftBL_AB,
                      k.supportsLiftBR_AB) +
                  " + " + pair(k.supportsLiftFL_A, k.supportsLiftFL_B),
              "beams out, in");
    // A note with no key of its own, so it bypasses line() and must end its own line.
    s += "      (corners front left, front right, back left, back right)\n";
    s += line(keyLabel(k.cargoCapture), "hook or drop the cargo");
    s += line(keyLabel(k.hookCamera), "hook camera on, off");
    s.pop_back();
    return s;
}

} // namespace jobsite::game
