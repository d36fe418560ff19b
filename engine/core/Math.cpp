/*
 * Builds, blends and takes apart rotations, and supplies the scalar and vector helpers around
 * them. Angles come in and go out in degrees and become radians only at the glm and trigonometry
 * calls. Degenerate axes and directions get a fixed answer instead of a division by zero, and
 * wrapDegrees serves both toEuler and deltaAngle.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>

namespace jobsite::math {

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) {
        return identity();
    }
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat fromEuler(float x, float y, float z) {
    return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward);
}

Vec3 toEuler(Quat q) {
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    Vec3 right(m[0]), up(m[1]), fwd(m[2]);
    // With the order used by fromEuler, fwd.y is -sin(x). Rounding can push it just past 1, where
    // asin would return NaN.
    float sx = clamp(-fwd.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Both atan2 pairs below carry a factor cos(x), which vanishes near 90 degrees and leaves only
    // noise.
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(fwd.x, fwd.z);
        z = std::atan2(right.y, up.y);
    } else {
        // Gimbal lock: yaw and roll share one axis; put it all in yaw.
        z = 0;
        y = std::atan2(-right.z, right.x);
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-12f) {
        return identity();
    }
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-9f) {
        // Forward parallel to up: pick any right axis perpendicular to forward.
        x = glm::cross(std::abs(z.x) < 0.9f ? kRight : kForward, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // b and -b are the same rotation; flipping on a negative dot blends along the shorter arc.
    if (glm::dot(a, b) < 0) {
        b = -b;
    }
    Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
           a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

float angleBetween(Quat a, Quat b) {
    // The dot is the cosine of half the angle: a 90 degree turn against identity gives 0.707, acos
    // gives 45, doubled 90. abs() treats q and -q as equal, and min() keeps rounding out of acos.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int saturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // Two ints overflow only when their signs agree, so the sign of b alone tells which limit
        // was crossed.
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}
float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 moveTowards(Vec3 p, Vec3 target, float maxStep) {
    Vec3 d = target - p;
    float dist = glm::length(d);
    // The zero test matters for a negative maxStep, where the first test fails and d / dist would
    // divide by zero.
    if (dist <= maxStep || dist == 0.0f) {
        return target;
    }
    return p + d / dist * maxStep;
}

float moveTowards(float v, float target, float maxStep) {
    if (std::abs(target - v) <= maxStep) {
        return target;
    }
    return v + (target > v ? maxStep : -maxStep);
}

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

float deltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which wraps to 20; the other way 340 becomes -20.
    float d = wrapDegrees(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

} // namespace jobsite::math
