#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in window pixels
// (origin bottom-left), in draw order, each command optionally clipped to a rectangle.
#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"

#include <cstdint>
#include <vector>

namespace jobsite {

struct Vertex2D {
    Vec2 position; // pixels, origin bottom-left
    Vec2 uv;
    Color color; // multiplies the texture; linear 0..1, not premultiplied
};

struct DrawCommand2D {
    TextureId texture = kWhiteTexture;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Vec4 clipRect{0, 0, 0, 0}; // x, y, width, height in pixels, origin bottom-left
    bool alphaTexture = false; // single-channel coverage (font atlas): colour × coverage
    bool opaque = false;       // every pixel it covers is painted at full alpha: no blending
};

// An opaque quad of the UI, a little inside its edges: the 3D under it is never shaded.
struct Occluder2D {
    Vec2 corners[4]; // pixels, origin bottom-left
    bool clipped = false;
    Vec4 clipRect{0, 0, 0, 0};
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand2D> commands;
    std::vector<Occluder2D> occluders;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        occluders.clear();
    }
};

} // namespace jobsite
