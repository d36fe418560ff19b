#pragma once
namespace jobsite::game {
// Registers the controls' behaviours (the key help) with the type registry.
void registerControlsTypes();
} // namespace jobsite::game
