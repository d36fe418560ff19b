#include "game/GameTypes.h"

#include "game/crane/CraneTypes.h"

namespace jobsite::game {

void registerGameTypes() {
    registerCraneTypes();
}

} // namespace jobsite::game
