#pragma once
// What the renderer uploads per drawn primitive; matches the lit shader's attributes 3..9.
#include "engine/core/Math.h"

namespace jobsite {

struct InstanceData {
    Mat4 model;    // object pose times the mesh size
    Vec4 color;    // linear rgb, alpha
    Vec4 emission; // linear rgb, smoothness
    Vec4 params;   // metallic, receives shadows (0/1), unused, unused
};

static_assert(sizeof(InstanceData) == 112, "the vertex layout assumes packed vec4s");

} // namespace jobsite
