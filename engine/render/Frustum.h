#pragma once
// The six planes of a view-projection matrix, for culling bounding spheres on the CPU.
#include "engine/core/Math.h"

namespace jobsite {

class Frustum {
public:
    // From an OpenGL clip matrix (projection * view), depth -1..1.
    explicit Frustum(const Mat4& viewProjection);
    // False only when the sphere lies wholly outside one plane.
    bool intersectsSphere(Vec3 centre, float radius) const;

private:
    Vec4 planes_[6]; // xyz normal pointing inside, w offset; normalised
};

} // namespace jobsite
