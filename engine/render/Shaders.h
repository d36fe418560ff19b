#pragma once
// GLSL 3.30 sources of every pass. Lighting is computed in linear colour and each shader
// encodes its result to sRGB; the framebuffer's own conversion stays off.
#include <string>

namespace jobsite::shaders {

// A whole shader: the version line, `defines` (lines of #define), the sRGB encoder
// `encodeSrgb(vec3)`, then `body`. The lit, sky and line bodies need it; the UI's is whole.
std::string source(const char* body, const std::string& defines = {});

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
// Opaque UI quads into the depth buffer at the near plane, ahead of the 3D.
extern const char* const kOccluderVertex;
extern const char* const kOccluderFragment;

} // namespace jobsite::shaders
