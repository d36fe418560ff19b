#pragma once
// Registers the render components under their content names (Camera, MeshRenderer, Light,
// LineRenderer, RenderSettings). Call once at start-up, before content loads.
namespace jobsite {

void registerRenderTypes();

} // namespace jobsite
