#pragma once
// What the control bridge asks of the loader's front arm: its eight button handlers, in
// press / release pairs. The loader's FrontArrow implements it; a scene without a loader has
// none, and the bridge's loader buttons are then not offered.
#include "engine/scene/Behaviour.h"

namespace jobsite::game {

class FrontArrowButtons : public Behaviour {
public:
    virtual void kaldirbuton() = 0; // raise the arm
    virtual void kaldirbutondur() = 0;
    virtual void indirbuton() = 0; // lower the arm
    virtual void indirbutondur() = 0;
    virtual void butononkovakaldir() = 0; // tip the bucket up
    virtual void butononkovakaldirdur() = 0;
    virtual void butononkovaindir() = 0; // tip the bucket down
    virtual void butononkovaindirdur() = 0;
};

} // namespace jobsite::game
