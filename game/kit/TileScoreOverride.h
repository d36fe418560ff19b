#pragma once
// One entry of the configuration's tile score list; the game reads none of it.
#include "engine/scene/Describe.h"

namespace Velkora::Game::Common {

struct TileScoreOverride {
    int score = 0;

    void describe(jobsite::Describe& d);
};

} // namespace Velkora::Game::Common
