#pragma once
// Registers every engine component type with the type registry; once per process.
namespace jobsite {
void registerEngineTypes();
}
