#pragma once
// Registers every game behaviour with the engine's type registry.
namespace jobsite::game {
void registerGameTypes();
}
