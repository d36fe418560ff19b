/*
 * Each function sets fixed text around the level number; the spelling is the saved format, so
 * changing it leaves existing progress under the old keys.
 */
#include "game/shell/LevelKeys.h"

namespace jobsite::game {

std::string levelDurumuKey(int level) {
    return "Level" + std::to_string(level) + "durumu";
}

std::string levelCompletedKey(int level) {
    return "Level" + std::to_string(level) + "completed";
}

std::string levelStarsKey(int level) {
    return "Level" + std::to_string(level) + "stars";
}

std::string levelBestKey(int level) {
    return "Level" + std::to_string(level) + "best";
}

} // namespace jobsite::game
