#pragma once
// A depth map seen from the sun, sampled with hardware depth comparison and linear filtering
// (2x2 PCF). The renderer keeps two: a large one of static objects drawn only when they
// change, and a small one of moving objects redrawn each frame.
#include "engine/core/Math.h"

#include <vector>

namespace jobsite {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the map at size × size texels; 0 frees it.
    void resize(int size);
    int size() const { return size_; }
    unsigned texture() const { return texture_; }

    // The sun's clip matrix covering the casters (bounding spheres xyz, radius w) whose
    // shadow can fall within `radius` metres of `focus`, seen along `sunDirection`. Snapped to
    // whole texels so a map that follows the camera does not shimmer. False if none qualify.
    bool fit(Vec3 sunDirection, const std::vector<Vec4>& casters, Vec3 focus, float radius);

    // Binds the map as the target, sets the viewport and clears depth.
    void begin() const;

    const Mat4& viewProjection() const { return viewProjection_; }
    // World to map coordinates in [0, 1] (x, y and depth), for the lit shader.
    Mat4 lookupMatrix() const;
    float texelMetres() const { return texelMetres_; }
    // Metres across what the last fit covers.
    float extent() const { return extent_; }

private:
    int size_ = 0;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    Mat4 viewProjection_{1.0f};
    float texelMetres_ = 0.1f;
    float extent_ = 0;
};

} // namespace jobsite
