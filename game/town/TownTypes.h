#pragma once

namespace jobsite::game {

// Registers the living town's component types (traffic, knocks) under their class names.
void registerTownTypes();

} // namespace jobsite::game
