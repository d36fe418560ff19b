#include "game/options/OptionsTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/options/OptionsMenu.h"
#include "game/options/PauseMenu.h"

namespace jobsite::game {

void registerOptionsTypes() {
    TypeRegistry::add<OptionsMenu>("OptionsMenu");
    TypeRegistry::add<PauseMenu>("PauseMenu");
}

} // namespace jobsite::game
