#pragma once
// The sky gradient behind everything: a coarse screen grid coloured per vertex.
#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"

namespace jobsite {

struct SkyColors {
    Vec3 top, horizon, ground; // linear
    Vec3 sunDirection;         // the way the light travels
    Vec3 sunColor;             // linear, times intensity; zero without a sun
};

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool init();
    // Fills what the scene left empty (depth still at the far plane); writes no depth.
    void draw(const Mat4& inverseViewProjection, Vec3 cameraPosition, const SkyColors& colors);

private:
    ShaderProgram program_;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
};

} // namespace jobsite
