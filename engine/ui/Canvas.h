#pragma once
// The root of a UI: its object's children are the elements. The canvas covers the window; its
// units are reference units (origin bottom-left), scaled so that a layout made for
// referenceResolution fills any window. Its own transform stays at the origin, so world
// positions of its elements are canvas units.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace jobsite {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
const EnumNames& enumNames(CanvasScaleMode);
// How a ScaleWithScreenSize canvas meets a window of another shape. Expand scales by the
// smaller of the two ratios, so the canvas is never smaller than its reference resolution in
// either direction and a layout made for the reference fits every window shape.
enum class CanvasMatchMode { MatchWidthOrHeight, Expand };
const EnumNames& enumNames(CanvasMatchMode);

class Canvas : public Behaviour {
public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Every canvas alive, in any scene, active or not, in no order: the UI finds its canvases
    // here each frame instead of searching the scenes.
    static const std::vector<Canvas*>& all();

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080}; // canvas units the layout was made for
    CanvasMatchMode screenMatchMode = CanvasMatchMode::MatchWidthOrHeight;
    // MatchWidthOrHeight only: 0 follows the window's width, 1 its height, between: geometric
    // blend of the two.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1; // pixels per unit in ConstantPixelSize mode
    int sortingOrder = 0;  // higher draws on top and is hit first

    // Pixels per canvas unit for a window of screenPx pixels.
    float pixelsPerUnit(Vec2 screenPx) const;
    // The canvas's size in its units for that window.
    Vec2 size(Vec2 screenPx) const;

    void describe(Describe& d) override;

    // The player's UI size on top of the window scaling (ScaleWithScreenSize canvases only);
    // clamped to [kMinUserScale, kMaxUserScale].
    static constexpr float kMinUserScale = 0.8f;
    static constexpr float kMaxUserScale = 1.1f; // the options screen still fits at 16:9
    static float userScale();
    static void setUserScale(float scale);
};

} // namespace jobsite
