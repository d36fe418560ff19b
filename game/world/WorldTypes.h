#pragma once
// Registers the world area's behaviours.
namespace jobsite::game {
void registerWorldTypes();
}
