#include "game/crane/CraneTypes.h"

#include "game/crane/InfoPanelCrane.h"

namespace jobsite::game {

void registerCraneTypes() {
    TypeRegistry::add<InfoPanelCrane>("InfoPanelCrane");
}

} // namespace jobsite::game
