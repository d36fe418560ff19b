/*
 * Works out how many pixels one canvas unit takes in a given window, and tracks the live canvases.
 * Construction and destruction add and remove a canvas in the list that all() returns.
 * pixelsPerUnit() combines a canvas's own settings with one user scale shared by the whole
 * program, and size() divides the window by that result, so the two agree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace jobsite {

const EnumNames& enumNames(CanvasScaleMode) {
    static const EnumNames names{{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
    return names;
}

const EnumNames& enumNames(CanvasMatchMode) {
    static const EnumNames names{{"MatchWidthOrHeight", 0}, {"Expand", 1}};
    return names;
}

namespace {
float gUserScale = 1.0f;

// A function-local static is built on first use, so even a canvas constructed during static
// initialisation finds the list ready.
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
} // namespace

Canvas::Canvas() {
    liveCanvases().push_back(this);
}

Canvas::~Canvas() {
    std::erase(liveCanvases(), this);
}

const std::vector<Canvas*>& Canvas::all() {
    return liveCanvases();
}

float Canvas::userScale() {
    return gUserScale;
}
void Canvas::setUserScale(float scale) {
    // std::clamp would let NaN through, so non-finite values become 1 first; 2 becomes 1.1.
    gUserScale = std::isfinite(scale) ? std::clamp(scale, kMinUserScale, kMaxUserScale) : 1.0f;
}

float Canvas::pixelsPerUnit(Vec2 screenPx) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    // The ratios and logarithms below need positive sizes; this fallback leaves out the user
    // scale.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenPx.x <= 0 ||
        screenPx.y <= 0) {
        return 1.0f;
    }
    if (screenMatchMode == CanvasMatchMode::Expand) {
        return std::min(screenPx.x / referenceResolution.x, screenPx.y / referenceResolution.y) *
               gUserScale;
    }
    // Blending in log space keeps the factor symmetric: a window twice as wide and half as
    // high as the reference scales by 1 at a match of 0.5.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 3840x1080 window against 1920x1080 gives w = 1 and h = 0, so a match of 0.5 scales by
    // 2^0.5, about 1.41.
    const float w = std::log2(screenPx.x / referenceResolution.x);
    const float h = std::log2(screenPx.y / referenceResolution.y);
    return std::exp2(w + (h - w) * m) * gUserScale;
}

Vec2 Canvas::size(Vec2 screenPx) const {
    return screenPx / pixelsPerUnit(screenPx);
}

void Canvas::describe(Describe& d) {
    d.field("scaleMode", scaleMode);
    d.field("referenceResolution", referenceResolution);
    d.field("screenMatchMode", screenMatchMode);
    d.field("matchWidthOrHeight", matchWidthOrHeight);
    d.field("scaleFactor", scaleFactor);
    d.field("sortingOrder", sortingOrder);
}

} // namespace jobsite
