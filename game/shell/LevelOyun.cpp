/*
 * Switches on the one level group whose number equals the stored "LevelAc". A missing key reads as
 * 0, which matches no group, and so does 61; the groups then stay as the scene has them.
 */
#include "game/shell/LevelOyun.h"

#include "engine/store/Settings.h"

namespace jobsite::game {

void LevelOyun::start() {
    for (int n = 1; n <= kLevelCount; ++n) {
        if (Settings::getInt("LevelAc", 0) == n) {
            Level[n]->setActive(true);
        }
    }
}

void LevelOyun::TouchNextButton() {
    DownPanel->setActive(true);
}

void LevelOyun::describe(Describe& d) {
    d.field("DownPanel", DownPanel);
    for (int n = 1; n <= kDownPanelCount; ++n) {
        d.field("DownPanel" + std::to_string(n), DownPanels[n]);
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        d.field("Level" + std::to_string(n), Level[n]);
    }
    d.handler("TouchNextButton", &LevelOyun::TouchNextButton);
}

} // namespace jobsite::game
