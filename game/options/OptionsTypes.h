#pragma once
namespace jobsite::game {
// Registers the options screen and the pause menu with the type registry.
void registerOptionsTypes();
} // namespace jobsite::game
