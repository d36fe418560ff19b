#include "game/GameTypes.h"

namespace jobsite::game {

void registerGameTypes() {}

} // namespace jobsite::game
