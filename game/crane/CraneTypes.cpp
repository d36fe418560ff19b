#include "game/crane/CraneTypes.h"

#include "game/crane/CraneController.h"
#include "game/crane/HookCrane.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/KeyController.h"

namespace jobsite::game {

void registerCraneTypes() {
    TypeRegistry::add<KeyController>("KeyController");
    TypeRegistry::add<InfoPanelCrane>("InfoPanelCrane");
    TypeRegistry::add<CraneController>("CraneController");
    TypeRegistry::add<HookCrane>("HookCrane");
}

} // namespace jobsite::game
