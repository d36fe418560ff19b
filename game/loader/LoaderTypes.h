#pragma once
// Registers the loader machine's behaviours with the content loader.

namespace jobsite::game {

void registerLoaderTypes();

} // namespace jobsite::game
