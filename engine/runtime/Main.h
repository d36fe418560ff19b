#pragma once
// The whole program around the game: options, data directory, log, store, content, then the
// frame loop in a window or headless. The game hands in the function that registers its types
// and, for the manual page, one that writes its key help from the shipped content.
#include <functional>
#include <string>

namespace jobsite {

int runMain(int argc, char** argv, const std::function<void()>& registerGameTypes,
            const std::function<std::string()>& keyHelp = {});

} // namespace jobsite
