/*
 * Writes 0 to the stored "New System" setting on start.
 */
#include "game/shell/OldLevel.h"

#include "engine/store/Settings.h"

namespace jobsite::game {

void OldLevel::start() {
    Settings::setInt("New System", 0);
}

} // namespace jobsite::game
