#pragma once

namespace jobsite::game {

// Registers the town traffic's component types under their class names.
void registerTrafficTypes();

} // namespace jobsite::game
