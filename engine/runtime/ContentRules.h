#pragma once
// The content check's rules for the engine's own components: values that load but cannot work.
namespace jobsite {

void registerEngineContentRules();

} // namespace jobsite
