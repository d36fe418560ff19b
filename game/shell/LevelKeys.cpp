/*
 * Joins the parts of each key; changing a part loses sight of values already stored.
 */
#include "game/shell/LevelKeys.h"

namespace jobsite::game {

std::string levelDurumuKey(int level) {
    return "Level" + std::to_string(level) + "durumu";
}

std::string levelCompletedKey(int level) {
    return "Level" + std::to_string(level) + "completed";
}

} // namespace jobsite::game
