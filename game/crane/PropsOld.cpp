/*
 * Lets one key toggle the cargo between attached and free while the hook is in its trigger.
 * cargoCapture_Bool picks the action, and bagla and kes keep it current themselves, so calls
 * through their handlers stay in step with the key.
 */
#include "game/crane/PropsOld.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "game/crane/KeyController.h"

namespace jobsite::game {

void PropsOld::describe(Describe& d) {
    SlungCargo::describe(d);
    d.field("keyControllerScript", keyControllerScript);
    d.field("cargoCapture_Bool", cargoCapture_Bool);
    d.field("imageHook", imageHook);
    d.field("butonac", butonac);
    d.handler("bagla", &PropsOld::bagla);
    d.handler("kes", &PropsOld::kes);
}

void PropsOld::update() {
    if (lineHook_Bool) {
        LineHook();
    }
    // The key is read before onKey is tested, so keyControllerScript is needed even while the hook
    // is away.
    if (Input::getKeyDown(keyControllerScript->cargoCapture) && onKey) {
        if (cargoCapture_Bool) {
            bagla();
        } else {
            kes();
        }
    }
}

void PropsOld::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Hook")) {
        butonac->setActive(true);
        onKey = true;
    }
}

void PropsOld::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Hook")) {
        butonac->setActive(false);
        onKey = false;
    }
}

void PropsOld::bagla() {
    // A refused joint leaves cargoCapture_Bool true, so the next press tries to attach again.
    if (!addCargoJoint()) {
        return;
    }
    imageHook->setEnabled(false);
    butonac->setActive(false);
    lineHook_Bool = true;
    cargoCapture_Bool = false;
}

void PropsOld::kes() {
    removeCargoJoints();
    lineHook_Bool = false;
    LineHookOf();
    cargoCapture_Bool = true;
}

} // namespace jobsite::game
