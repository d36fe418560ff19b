/*
 * Tints three button images each frame from the engine's current quality level, keeping no record
 * of the last one.
 */
#include "game/shell/QualityButtons.h"

#include "engine/core/Application.h"
#include "engine/ui/UIImage.h"

namespace jobsite::game {

void QualityButtons::describe(Describe& d) {
    d.field("low", low);
    d.field("medium", medium);
    d.field("high", high);
    d.field("currentColor", currentColor);
    d.field("otherColor", otherColor);
}

void QualityButtons::update() {
    const int level = Application::qualityLevel();
    // At level 1 no test matches, so all three take otherColor.
    low->color = level == 0 ? currentColor : otherColor;
    medium->color = level == 2 ? currentColor : otherColor;
    high->color = level == 3 ? currentColor : otherColor;
}

} // namespace jobsite::game
