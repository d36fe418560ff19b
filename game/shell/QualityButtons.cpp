/*
 * Recolours the quality buttons every frame from the engine's current quality level, keeping no
 * state of its own.
 */
#include "game/shell/QualityButtons.h"

#include "engine/core/Application.h"
#include "engine/ui/UIImage.h"

namespace jobsite::game {

void QualityButtons::describe(Describe& d) {
    d.field("low", low);
    d.field("medium", medium);
    d.field("high", high);
    d.field("ultra", ultra);
    d.field("currentColor", currentColor);
    d.field("otherColor", otherColor);
}

void QualityButtons::update() {
    const int level = Application::qualityLevel();
    // The order is the preset number, as the index is compared with the level; a level outside 0
    // to 3 lights no button.
    const Ref<UIImage>* buttons[] = {&low, &medium, &high, &ultra};
    for (int preset = 0; preset < 4; ++preset) {
        if (const Ref<UIImage>& b = *buttons[preset]) {
            b->color = level == preset ? currentColor : otherColor;
        }
    }
}

} // namespace jobsite::game
