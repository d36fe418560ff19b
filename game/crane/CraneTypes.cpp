/*
 * Binds the crane area's behaviour classes to text names in the TypeRegistry, all in one function
 * that keeps no state of its own.
 */
#include "game/crane/CraneTypes.h"

#include "game/crane/CraneController.h"
#include "game/crane/HookCamera.h"
#include "game/crane/HookCrane.h"
#include "game/crane/HookLoad.h"
#include "game/crane/InfoPanelCrane.h"
#include "game/crane/InputManager.h"
#include "game/crane/KeyController.h"
#include "game/crane/LoadMomentDisplay.h"
#include "game/crane/LoadMomentIndicator.h"
#include "game/crane/PartMass.h"
#include "game/crane/Props.h"
#include "game/crane/PropsOld.h"
#include "game/crane/SuperstructureLoads.h"

namespace jobsite::game {

// FrontArrowButtons has no entry: its handlers are pure virtual, so no object of that class itself
// can be made.
void registerCraneTypes() {
    // The string is written by hand, apart from the template argument: renaming a class leaves its
    // registered name as it was, and the compiler does not compare the two.
    TypeRegistry::add<KeyController>("KeyController");
    TypeRegistry::add<InfoPanelCrane>("InfoPanelCrane");
    TypeRegistry::add<CraneController>("CraneController");
    TypeRegistry::add<HookCrane>("HookCrane");
    TypeRegistry::add<Props>("Props");
    TypeRegistry::add<PropsOld>("PropsOld");
    TypeRegistry::add<InputManager>("InputManager");
    TypeRegistry::add<LoadMomentIndicator>("LoadMomentIndicator");
    TypeRegistry::add<LoadMomentDisplay>("LoadMomentDisplay");
    TypeRegistry::add<SuperstructureLoads>("SuperstructureLoads");
    TypeRegistry::add<HookCamera>("HookCamera");
    TypeRegistry::add<PartMass>("PartMass");
    TypeRegistry::add<HookLoad>("HookLoad");
}

} // namespace jobsite::game
