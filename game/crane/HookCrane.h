#pragma once
// The hook block's own behaviour: applies the crane's rope length to the hook joint on its
// object and keeps the hook's tiny lifting force on. Run by the crane's rope steps.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite::game {

class CraneController;

class HookCrane : public Behaviour {
public:
    Ref<CraneController> craneControllerScript; // whose limitHook is the rope length

    void describe(Describe& d) override;

    // Sets the first configurable joint's linear limit to limitHook, then Imp(). A parked hook
    // has no joint and is left as it is.
    void UpDownHook();
    // Sets the constant force on this object to (0, 0.01, 0) N, when there is one.
    void Imp();
};

} // namespace jobsite::game
