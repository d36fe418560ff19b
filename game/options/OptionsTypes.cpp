/*
 * Enters the types under the names the registry will know them by. KeyBindingRow and KeySetEntry
 * aren't added: they are plain structs held inside OptionsMenu and KeySet.
 */
#include "game/options/OptionsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/options/CameraOptions.h"
#include "game/options/GamepadLayout.h"
#include "game/options/KeySet.h"
#include "game/options/OptionsMenu.h"
#include "game/options/PauseMenu.h"

namespace jobsite::game {

void registerOptionsTypes() {
    TypeRegistry::add<CameraOptions>("CameraOptions");
    TypeRegistry::add<GamepadLayout>("GamepadLayout");
    TypeRegistry::add<KeySet>("KeySet");
    TypeRegistry::add<OptionsMenu>("OptionsMenu");
    TypeRegistry::add<PauseMenu>("PauseMenu");
}

} // namespace jobsite::game
