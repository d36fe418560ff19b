#pragma once
// sRGB (as designers pick colours) to the linear values lighting works in.
#include "engine/core/Math.h"

#include <cmath>

namespace jobsite::colorspace {

inline float toLinear(float c) {
    c = c < 0 ? 0 : c;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Colour channels converted, alpha kept.
inline Vec4 toLinear(Color c) {
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b), c.a};
}

inline Vec3 toLinearRgb(Color c) {
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

} // namespace jobsite::colorspace
