#pragma once
// Registers the shell's behaviours with the engine's type registry.
namespace jobsite::game {
void registerShellTypes();
}
