#pragma once
// Draws the UI's DrawList2D over the finished 3D frame: alpha blending, no depth, no sRGB
// conversion, a scissor for clipped commands.
#include "engine/render/DrawList2D.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamMesh.h"

namespace jobsite {

class TextureCache;

class UiPass {
public:
    UiPass() = default;
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init();
    void draw(const DrawList2D& list, int widthPx, int heightPx, TextureCache& textures);

private:
    ShaderProgram program_;
    StreamMesh mesh_;
    int viewportUniform_ = -1;
    int alphaUniform_ = -1;
};

} // namespace jobsite
