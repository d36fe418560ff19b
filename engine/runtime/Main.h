#pragma once
// The whole program around the game: options, data directory, log, store, content, then the
// frame loop in a window or headless. The game hands in the function that registers its types.
#include <functional>

namespace jobsite {

int runMain(int argc, char** argv, const std::function<void()>& registerGameTypes);

} // namespace jobsite
