#pragma once
// LineRenderers as camera-facing ribbons, rebuilt on the CPU each frame (few, short lines).
#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamMesh.h"

#include <vector>

namespace jobsite {

class LineRenderer;

struct LineFog {
    Vec3 color;  // linear
    Vec3 params; // start, 1 / (end - start), on
};

class LinePass {
public:
    struct Vertex {
        Vec3 position;
        Vec4 color; // linear
    };

    LinePass() = default;
    LinePass(const LinePass&) = delete;
    LinePass& operator=(const LinePass&) = delete;

    bool init();
    void draw(const std::vector<LineRenderer*>& lines, const Mat4& viewProjection,
              Vec3 cameraPosition, const LineFog& fog);

    // The ribbon of one polyline: two vertices per point, six indices per segment.
    static void buildRibbon(const std::vector<Vec3>& points, float startWidth, float endWidth,
                            Vec4 color, Vec3 cameraPosition, std::vector<Vertex>& vertices,
                            std::vector<uint32_t>& indices);

private:
    ShaderProgram program_;
    StreamMesh mesh_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace jobsite
