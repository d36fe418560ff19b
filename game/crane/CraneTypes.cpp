#include "game/crane/CraneTypes.h"

#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"

namespace jobsite::game {

void registerCraneTypes() {
    TypeRegistry::add<KeyController>("KeyController");
    TypeRegistry::add<InfoPanelCrane>("InfoPanelCrane");
}

} // namespace jobsite::game
