#pragma once
// Registers the crane area's behaviours.
namespace jobsite::game {
void registerCraneTypes();
}
