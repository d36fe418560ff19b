#pragma once
// Math conventions of the whole game: metres, y up, x right, z forward, left-handed; angles in
// degrees at every public surface; quaternion a * b applies b first.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace jobsite {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kForward{0, 0, 1};

inline Quat identity() {
    return Quat(1, 0, 0, 0);
}

// Rotation of `degrees` about `axis` (need not be normalised); positive about +y turns +z to +x.
Quat angleAxis(float degrees, Vec3 axis);

// Ry(y) * Rx(x) * Rz(z): roll first, then pitch, then yaw.
Quat fromEuler(float x, float y, float z);
inline Quat fromEuler(Vec3 e) {
    return fromEuler(e.x, e.y, e.z);
}

// The inverse of fromEuler; each angle in [0, 360).
Vec3 toEuler(Quat q);

// z = forward, x = normalize(cross(up, z)), y = cross(z, x). A zero forward gives identity.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

// Shorter-way normalised lerp; t is clamped to [0, 1].
Quat nlerp(Quat a, Quat b, float t);

// Smallest angle between two rotations, degrees.
float angleBetween(Quat a, Quat b);

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
// a + b held at the int limits: stored counters stop at the top instead of wrapping negative.
int saturatingAdd(int a, int b);
float lerp(float a, float b, float t); // t clamped to [0, 1]
Vec3 lerp(Vec3 a, Vec3 b, float t);    // t clamped to [0, 1]

// One step from p toward target of at most maxStep; lands exactly on target when within reach.
Vec3 moveTowards(Vec3 p, Vec3 target, float maxStep);
float moveTowards(float v, float target, float maxStep);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Signed difference b - a wrapped into (-180, 180].
float deltaAngle(float a, float b);

} // namespace math
} // namespace jobsite
