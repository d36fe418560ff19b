#pragma once
// The kit's persistent manager: one per run, surviving scene loads. On creation it reads the
// configuration asset and seeds the first-run defaults of the settings store.
#include "engine/scene/Behaviour.h"
#include "game/kit/CoinsSystem.h"
#include "game/kit/GameConfiguration.h"

namespace Velkora::Core {

class VelkoraManager : public jobsite::Behaviour {
public:
    // The one live manager; empty before the first and after its object was destroyed.
    static jobsite::Ref<VelkoraManager> instance;

    Game::Common::GameConfiguration gameConfig;          // set on creation
    jobsite::Ref<Game::Common::CoinsSystem> coinsSystem; // on this object; set on creation
    int lastSelectedLevel = 0;
    bool unlockedNextLevel = false;

    void awake() override;
    void describe(jobsite::Describe& d) override;
};

} // namespace Velkora::Core
