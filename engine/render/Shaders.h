#pragma once
// GLSL 3.30 sources of every pass. Lighting is computed in linear colour; the framebuffer's
// sRGB conversion (or uEncodeGamma where it has none) encodes the result.
namespace jobsite::shaders {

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

} // namespace jobsite::shaders
