#pragma once
// Graphics buttons (the home screen's, the options screen's) show the quality the game runs at:
// the button of the current preset is lit, the others plain. Read each frame, so a change from
// anywhere shows. A screen without a button for some preset leaves its field empty.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace jobsite {
class UIImage;
}

namespace jobsite::game {

class QualityButtons : public Behaviour {
public:
    void describe(Describe& d) override;
    void update() override;

    Ref<UIImage> low;    // preset 0
    Ref<UIImage> medium; // preset 1
    Ref<UIImage> high;   // preset 2
    Ref<UIImage> ultra;  // preset 3
    Color currentColor{0.95f, 0.65f, 0.09f, 1};
    Color otherColor{0.18f, 0.29f, 0.4f, 1};
};

} // namespace jobsite::game
