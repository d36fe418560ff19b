/*
 * Ties the kit's component classes to the plain strings that stand for them in the engine's type
 * registry.
 */
#include "game/kit/KitTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/kit/AlertPopup.h"
#include "game/kit/BackgroundMusic.h"
#include "game/kit/ClosablePanel.h"
#include "game/kit/CoinsDisplay.h"
#include "game/kit/CoinsSystem.h"
#include "game/kit/Loader.h"
#include "game/kit/PopupScene.h"
#include "game/kit/RateGame.h"
#include "game/kit/SoundManager.h"
#include "game/kit/VelkoraManager.h"

namespace Velkora {

void registerKitTypes() {
    using jobsite::TypeRegistry;
    // The strings leave out the namespaces, so they have to differ across the whole kit and not
    // just within Core or Game. Renaming a class leaves its string alone; after changing a string,
    // a lookup by the old one no longer finds the type.
    TypeRegistry::add<Core::Loader>("Loader");
    TypeRegistry::add<Core::VelkoraManager>("VelkoraManager");
    TypeRegistry::add<Core::RateGame>("RateGame");
    TypeRegistry::add<Core::SoundManager>("SoundManager");
    TypeRegistry::add<Core::BackgroundMusic>("BackgroundMusic");
    TypeRegistry::add<Game::Common::CoinsSystem>("CoinsSystem");
    TypeRegistry::add<Game::Common::CoinsDisplay>("CoinsDisplay");
    TypeRegistry::add<Game::Scenes::PopupScene>("PopupScene");
    TypeRegistry::add<Game::Popups::AlertPopup>("AlertPopup");
    TypeRegistry::add<Game::Popups::ClosablePanel>("ClosablePanel");
}

} // namespace Velkora
