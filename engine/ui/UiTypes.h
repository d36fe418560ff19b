#pragma once
// Registers the UI's component types under their content names; once at start-up, before
// content loads. Calling it again changes nothing.
namespace jobsite {

void registerUiTypes();

} // namespace jobsite
