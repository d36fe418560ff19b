/*
 * Passes button presses on to the scene's machines. start() finds the vehicle, the loader arm and
 * the crane, and after that the movement handlers forward straight through those refs, so they
 * must not be called before it. The cargo buttons take another path: they pick a cargo out of
 * propsScript, by the level's current cargo number or by which one has a joint, and tell it to tie
 * on or let go. Nothing about a held button is remembered here, so a press and its release are two
 * unrelated calls.
 */
#include "game/crane/InputManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/crane/CarPhysicsVehicle.h"
#include "game/crane/CraneController.h"
#include "game/crane/FrontArrowButtons.h"
#include "game/crane/Props.h"
#include "game/shell/LevelManager.h"

#include <string>

namespace jobsite::game {

Ref<InputManager> InputManager::Instance;

// The three machine refs are registered like the other fields, yet start() overwrites whatever was
// set in them. propsScript and craneConnetBtn are not filled in there and have to be set from
// outside.
void InputManager::describe(Describe& d) {
    d.field("drivoVehicle", drivoVehicle);
    d.field("frontArrow", frontArrow);
    d.field("craneController", craneController);
    d.field("propsScript", propsScript);
    d.field("craneConnetBtn", craneConnetBtn);
    d.handler("UpButton", &InputManager::UpButton);
    d.handler("UpButtonStop", &InputManager::UpButtonStop);
    d.handler("DownButton", &InputManager::DownButton);
    d.handler("DownButtonStop", &InputManager::DownButtonStop);
    d.handler("BucketUp", &InputManager::BucketUp);
    d.handler("BucketUpStop", &InputManager::BucketUpStop);
    d.handler("BucketDown", &InputManager::BucketDown);
    d.handler("BucketDownStop", &InputManager::BucketDownStop);
    d.handler("WorkSound", &InputManager::WorkSound);
    d.handler("WorkSoundStop", &InputManager::WorkSoundStop);
    d.handler("HookStart", &InputManager::HookStart);
    d.handler("HookPark", &InputManager::HookPark);
    d.handler("LeftMovement", &InputManager::LeftMovement);
    d.handler("LeftMovementStop", &InputManager::LeftMovementStop);
    d.handler("RightMovement", &InputManager::RightMovement);
    d.handler("RightMovementStop", &InputManager::RightMovementStop);
    d.handler("ArmUp", &InputManager::ArmUp);
    d.handler("ArmUpStop", &InputManager::ArmUpStop);
    d.handler("ArmDown", &InputManager::ArmDown);
    d.handler("ArmDownStop", &InputManager::ArmDownStop);
    d.handler("FootOpen", &InputManager::FootOpen);
    d.handler("FootOpenStop", &InputManager::FootOpenStop);
    d.handler("FootClose", &InputManager::FootClose);
    d.handler("FootCloseStop", &InputManager::FootCloseStop);
    d.handler("FootBigOpen", &InputManager::FootBigOpen);
    d.handler("FootBigOpenStop", &InputManager::FootBigOpenStop);
    d.handler("FootShortOpen", &InputManager::FootShortOpen);
    d.handler("FootShortOpenStop", &InputManager::FootShortOpenStop);
    d.handler("RopeOpen", &InputManager::RopeOpen);
    d.handler("RopeOpenStop", &InputManager::RopeOpenStop);
    d.handler("RopeClose", &InputManager::RopeClose);
    d.handler("RopeCloseStop", &InputManager::RopeCloseStop);
    d.handler("RopeArmOpen", &InputManager::RopeArmOpen);
    d.handler("RopeArmOpenStop", &InputManager::RopeArmOpenStop);
    d.handler("RopeArmShort", &InputManager::RopeArmShort);
    d.handler("RopeArmShortStop", &InputManager::RopeArmShortStop);
    d.handler("CraneConnectBtn", &InputManager::CraneConnectBtn);
    d.handler("CraneDisconnectBtn", &InputManager::CraneDisconnectBtn);
}

void InputManager::start() {
    // A later bridge does not displace the first, but it still looks up its machines below and its
    // own handlers work. Once the registered one is gone the ref tests empty, and the next bridge
    // to start takes its place.
    if (!Instance) {
        Instance = this;
    }
    drivoVehicle = findFirst<CarPhysicsVehicle>();
    frontArrow = findFirst<FrontArrowButtons>();
    craneController = findFirst<CraneController>();
}

void InputManager::UpButton() {
    frontArrow->kaldirbuton();
}
void InputManager::UpButtonStop() {
    frontArrow->kaldirbutondur();
}
void InputManager::DownButton() {
    frontArrow->indirbuton();
}
void InputManager::DownButtonStop() {
    frontArrow->indirbutondur();
}
void InputManager::BucketUp() {
    frontArrow->butononkovakaldir();
}
void InputManager::BucketUpStop() {
    frontArrow->butononkovakaldirdur();
}
void InputManager::BucketDown() {
    frontArrow->butononkovaindir();
}
void InputManager::BucketDownStop() {
    frontArrow->butononkovaindirdur();
}

void InputManager::WorkSound() {
    drivoVehicle->setMinEngineSoundPitch(kWorkPitch);
}
// Sets the fixed idle value, not the pitch that was in force before WorkSound(): a vehicle set up
// with another minimum ends at 0.278 after the first press and release.
void InputManager::WorkSoundStop() {
    drivoVehicle->setMinEngineSoundPitch(kIdlePitch);
}

// HookStart and HookPark are single calls with no Stop partner, unlike the movement handlers that
// follow.
void InputManager::HookStart() {
    craneController->hokac();
}
void InputManager::HookPark() {
    craneController->hokkapat();
}
void InputManager::LeftMovement() {
    craneController->kabinsolac();
}
void InputManager::LeftMovementStop() {
    craneController->kabinsolacdur();
}
void InputManager::RightMovement() {
    craneController->kabinsagac();
}
void InputManager::RightMovementStop() {
    craneController->kabinsagacdur();
}
void InputManager::ArmUp() {
    craneController->kolukaldir();
}
void InputManager::ArmUpStop() {
    craneController->kolkaldirdur();
}
void InputManager::ArmDown() {
    craneController->koluindir();
}
void InputManager::ArmDownStop() {
    craneController->kolindirdur();
}
// The crane has two separate sets of foot calls: FootOpen and FootClose use one, FootBigOpen and
// FootShortOpen the other. Each start has its own stop call, so a button must be wired to the
// matching pair.
void InputManager::FootOpen() {
    craneController->ayaklariactir();
}
void InputManager::FootOpenStop() {
    craneController->ayaklaractirdur();
}
void InputManager::FootClose() {
    craneController->ayaklarikapattir();
}
void InputManager::FootCloseStop() {
    craneController->ayaklarkapattirdur();
}
void InputManager::FootBigOpen() {
    craneController->ayakgenisac();
}
void InputManager::FootBigOpenStop() {
    craneController->ayakgenisacdur();
}
void InputManager::FootShortOpen() {
    craneController->ayakdaraltkapat();
}
void InputManager::FootShortOpenStop() {
    craneController->ayakdaraltkapatdur();
}
void InputManager::RopeOpen() {
    craneController->halatkaldirac();
}
void InputManager::RopeOpenStop() {
    craneController->halatkaldiracdur();
}
void InputManager::RopeClose() {
    craneController->halatindirac();
}
void InputManager::RopeCloseStop() {
    craneController->halatindiracdur();
}
// Despite the similar names, the RopeArm handlers reach other crane methods than RopeOpen and
// RopeClose above; swapping them would move a different part.
void InputManager::RopeArmOpen() {
    craneController->koluzatac();
}
void InputManager::RopeArmOpenStop() {
    craneController->koluzaltdur();
}
void InputManager::RopeArmShort() {
    craneController->kolkisaltac();
}
void InputManager::RopeArmShortStop() {
    craneController->kolkisaltdur();
}

// Reads the cargo number afresh at each call, because it can change between presses. The handler
// name serves just to tell the log lines apart.
Props* InputManager::currentCargo(const char* handler) {
    const int slot = LevelManager::Instance->levelManagement.levelObjectID;
    const std::string who = object().path() + "#InputManager." + handler + ": ";
    // The number is signed, so it is tested for being negative before the cast to an index. With 3
    // slots, 0 to 2 pass, while -1 and 3 are logged and give null.
    if (slot < 0 || slot >= static_cast<int>(propsScript.size())) {
        logLine(who + "cargo number " + std::to_string(slot) + " has no slot in propsScript (" +
                std::to_string(propsScript.size()) + " slots)");
        return nullptr;
    }
    Props* cargo = propsScript[static_cast<std::size_t>(slot)].get();
    // A slot can exist and still hold no cargo; that is logged as well, so callers need no message
    // of their own when they get null.
    if (!cargo) {
        logLine(who + "cargo slot " + std::to_string(slot) + " is empty");
    }
    return cargo;
}

void InputManager::CraneConnectBtn() {
    Props* cargo = currentCargo("CraneConnectBtn");
    if (!cargo) {
        return;
    }
    // A joint made from afar would hold the cargo floating where it stands.
    if (!cargo->hookInside()) {
        logLine(cargo->object().path() + ": connect with the hook away from the cargo; not hooked");
        return;
    }
    cargo->bagla();
}

void InputManager::CraneDisconnectBtn() {
    // The load that hangs on the hook goes, even when the hook has touched another since: the
    // current cargo number follows the last touch, and a carried load must always be let go.
    for (const Ref<Props>& slot : propsScript) {
        // Example: cargo 2 hangs on the hook, which then brushes cargo 5, making 5 the current
        // number. The loop finds the joint on slot 2, frees that one and returns, leaving cargo 5
        // alone. Empty slots are passed over without a log line.
        if (Props* cargo = slot.get(); cargo && cargo->jointCount() > 0) {
            cargo->kes();
            return;
        }
    }
    // Reached when no listed cargo has a joint; the current one is then told to let go, with no
    // test of where the hook is.
    if (Props* cargo = currentCargo("CraneDisconnectBtn")) {
        cargo->kes();
    }
}

} // namespace jobsite::game
