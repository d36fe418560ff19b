#pragma once
// Draws the UI's DrawList2D over the finished 3D frame: alpha blending, no depth, no sRGB
// conversion, a scissor for clipped commands.
#include "engine/render/DrawList2D.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamMesh.h"

#include <vector>

namespace jobsite {

class TextureCache;

class UiPass {
public:
    UiPass() = default;
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init();
    void draw(const DrawList2D& list, int widthPx, int heightPx, TextureCache& textures);
    // The list's opaque quads into the depth buffer at the near plane (no colour), so the 3D
    // drawn after them is never shaded where the UI will cover it. The target may be smaller
    // than the window (a scaled 3D frame): quads and clips are scaled to it.
    void drawOccluders(const DrawList2D& list, int windowW, int windowH, int targetW, int targetH);

private:
    ShaderProgram program_;
    ShaderProgram occluderProgram_;
    StreamMesh mesh_;
    StreamMesh occluderMesh_;
    std::vector<Vec2> occluderVertices_;
    std::vector<uint32_t> occluderIndices_;
    int occluderViewport_ = -1;
    int viewportUniform_ = -1;
    int alphaUniform_ = -1;
};

} // namespace jobsite
