#pragma once
// The loader's lines of the key help, written from the keys its behaviours really hold.
#include <string>

namespace jobsite {
class SceneObject;
}

namespace jobsite::game {

// "LOADER" and one line per key group of the working parts found under `loader`.
std::string loaderKeyHelp(const SceneObject& loader);

} // namespace jobsite::game
