#pragma once
// Registers the truck-crane power behaviour and what it needs of the trailers.
namespace jobsite::game {
void registerPowerTypes();
}
