#pragma once
// Registers the kit's component types with the engine's type registry.
namespace Velkora {
void registerKitTypes();
}
