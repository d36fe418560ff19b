/*
 * Reads the refresh rate once per waking; later display changes are not followed.
 */
#include "game/shell/FrameSelector.h"

#include "engine/core/Application.h"

namespace jobsite::game {

void FrameSelector::awake() {
    Application::setTargetFrameRate(Application::displayRefreshRate());
}

} // namespace jobsite::game
