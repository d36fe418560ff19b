/*
 * Ties the name "KeyHelpOverlay" to its class in the engine's type registry.
 */
#include "game/controls/ControlsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/controls/KeyHelpOverlay.h"

namespace jobsite::game {

void registerControlsTypes() {
    TypeRegistry::add<KeyHelpOverlay>("KeyHelpOverlay");
}

} // namespace jobsite::game
