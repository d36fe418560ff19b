#pragma once
// What the control bridge asks of the loader's front arm: its eight button handlers, in
// press / release pairs. The loader's FrontArrow implements it; a scene without a loader has
// none, and the bridge's loader buttons are then not offered.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class FrontArrowButtons : public Behaviour {
public:
    virtual void kaldirbuton() = 0; // curl the bucket back
    virtual void kaldirbutondur() = 0;
    virtual void indirbuton() = 0; // tip the bucket forward
    virtual void indirbutondur() = 0;
    virtual void butononkovakaldir() = 0; // lower the arm: the names cross
    virtual void butononkovakaldirdur() = 0;
    virtual void butononkovaindir() = 0; // raise the arm
    virtual void butononkovaindirdur() = 0;
};

} // namespace jobsite::game
