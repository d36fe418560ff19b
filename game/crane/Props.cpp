/*
 * Ties hook contact, the connect button and the attach state of one cargo together. Contact with
 * the hook makes this cargo current and shows the button; bagla adds the joint and sets
 * lineHook_Bool, which makes update redraw the slings each frame until kes clears it.
 */
#include "game/crane/Props.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/crane/InputManager.h"
#include "game/shell/LevelManager.h"

namespace jobsite::game {

namespace {
constexpr float kFindDelay = 0.5f; // seconds of game time, so the crane has settled
} // namespace

void Props::describe(Describe& d) {
    SlungCargo::describe(d);
    d.field("itemID", itemID);
    d.handler("bagla", &Props::bagla);
    d.handler("kes", &Props::kes);
}

void Props::start() {
    startSequence(FindObjectReferences(), "FindObjectReferences");
}

void Props::update() {
    // The slings follow hook and cargo while attached.
    if (lineHook_Bool) {
        LineHook();
    }
}

Sequence Props::FindObjectReferences() {
    co_await waitForSeconds(kFindDelay);
    SceneObject* hook = findWithTag("Hook");
    // Without a tagged hook this stays empty, and bagla then attaches nothing.
    hookCraneR = hook ? hook->getComponent<RigidBody>() : nullptr;
    SceneObject* attach = findWithTag("CargoAttach");
    pointHook = attach;
    pointHookCargo = attach ? &attach->transform() : nullptr;
}

void Props::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Hook")) {
        return;
    }
    // Contacts are counted, so after two enters and one exit hookInside still holds.
    ++hookContacts_;
    LevelManager::Instance->levelManagement.levelObjectID = itemID;
    InputManager::Instance->craneConnetBtn->setActive(true);
}

void Props::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Hook")) {
        return;
    }
    // Kept at 0 or above, so an unmatched exit cannot cancel out a later enter.
    hookContacts_ = std::max(hookContacts_ - 1, 0);
    InputManager::Instance->craneConnetBtn->setActive(false);
}

void Props::onDestroy() {
    // This override replaces the base version, which empties the sling line of a cargo destroyed
    // while attached.
    SlungCargo::onDestroy();
    // Delivered with the hook still over it: nothing is left for the connect button to hook.
    if (hookInside() && InputManager::Instance && InputManager::Instance->craneConnetBtn) {
        InputManager::Instance->craneConnetBtn->setActive(false);
    }
}

void Props::bagla() {
    // On refusal the button stays as it was and the slings stay off.
    if (!addCargoJoint()) {
        return;
    }
    InputManager::Instance->craneConnetBtn->setActive(false);
    lineHook_Bool = true;
}

void Props::kes() {
    removeCargoJoints();
    // Were this left set, the next update would add the line again.
    lineHook_Bool = false;
    LineHookOf();
}

} // namespace jobsite::game
