#pragma once
// The older crane cargo item: the key table's cargoCapture key (or its own button) attaches and
// releases it while the hook block is inside its trigger volume, and its slings are drawn every
// frame while attached. Every reference is set by content.
#include "game/crane/SlungCargo.h"

namespace jobsite {
class UIImage;
}

namespace jobsite::game {

class KeyController;

class PropsOld : public SlungCargo {
public:
    Ref<KeyController> keyControllerScript;
    bool cargoCapture_Bool = true; // free, ready to attach; false while attached
    Ref<UIImage> imageHook;        // disabled on attach
    Ref<SceneObject> butonac;      // the cargo's own attach button, shown while the hook is in

    void describe(Describe& d) override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void bagla();
    void kes();

    bool onKeyBool() const { return onKey; }

private:
    bool onKey = false; // the hook block is inside the trigger volume
};

} // namespace jobsite::game
