/*
 * Exposes the entry's single field to the JSON reader by name.
 */
#include "game/kit/TileScoreOverride.h"

namespace Velkora::Game::Common {

void TileScoreOverride::describe(jobsite::Describe& d) {
    d.field("score", score);
}

} // namespace Velkora::Game::Common
