/*
 * Extracts six clip planes from a view-projection matrix and tests spheres against them, stopping
 * at the first plane that rejects.
 */
#include "engine/render/Frustum.h"

namespace jobsite {

Frustum::Frustum(const Mat4& m) {
    // Rows of the clip matrix (glm is column-major: m[col][row]).
    Vec4 row[4];
    for (int r = 0; r < 4; ++r) {
        row[r] = Vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
    }
    // Clip space keeps -w <= x <= w, so row 3 plus row 0 is non-negative inside the left edge.
    planes_[0] = row[3] + row[0];
    planes_[1] = row[3] - row[0];
    planes_[2] = row[3] + row[1];
    planes_[3] = row[3] - row[1];
    planes_[4] = row[3] + row[2];
    planes_[5] = row[3] - row[2];
    for (Vec4& p : planes_) {
        // Unit normals make the plane value a true distance, comparable with a radius.
        p /= glm::length(Vec3(p));
    }
}

bool Frustum::intersectsSphere(Vec3 c, float radius) const {
    for (const Vec4& p : planes_) {
        if (glm::dot(Vec3(p), c) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace jobsite
