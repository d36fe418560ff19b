#include "game/shell/LevelKeys.h"

namespace jobsite::game {

std::string levelDurumuKey(int level) {
    return "Level" + std::to_string(level) + "durumu";
}

} // namespace jobsite::game
