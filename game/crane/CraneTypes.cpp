#include "game/crane/CraneTypes.h"

#include "game/crane/KeyController.h"

namespace jobsite::game {

void registerCraneTypes() {
    TypeRegistry::add<KeyController>("KeyController");
}

} // namespace jobsite::game
