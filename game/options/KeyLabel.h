#pragma once
// How the screens name a key to the player: "Left Shift", "Up", "1", "Page Down"; "-" for an
// unbound key. The key help, the options' key list and the loader's help all use it.
#include "engine/input/KeyCode.h"

#include <string>

namespace jobsite::game {

std::string keyLabel(KeyCode key);

} // namespace jobsite::game
