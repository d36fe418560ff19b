#pragma once
// The UI's two jobs in a frame, both on the main thread:
//   processPointer() in the frame's event phase, after the input poll: hit-tests the pointer
//     against the canvases, fires button press / release / click handlers, drives scroll
//     areas, and tells the input module whether the UI owns the pointer this frame;
//   buildDrawList() in the draw phase: lays out every active canvas for the window and emits
//     its images and texts, in draw order, as window-pixel quads for the renderer.
// Automation acts on buttons by path with pressAt / releaseAt / clickAt, as a pointer would.
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

#include <string>
#include <string_view>

namespace jobsite {

class SceneObject;

enum class UiAction { Press, Release, Click };

class UiSystem {
public:
    // Pixels a press must travel before it turns into a drag of the scroll area under it.
    static constexpr float kDragThresholdPx = 10.0f;

    // Event phase, once per frame after InputControl::beginFrame. Reads the pointer through
    // InputControl::state() (the game's masked view would hide it) and sets
    // InputControl::setPointerOverUi / setPointerCaptured.
    static void processPointer();

    // Draw phase: clears `list` and fills it for a window of the given size (pixels). Also
    // remembers that size for the next processPointer.
    static void buildDrawList(DrawList2D& list, int windowWidthPx, int windowHeightPx);

    // The window size hit tests use until the next buildDrawList; 1280 × 720 at start.
    static void setScreenSize(int widthPx, int heightPx);
    static Vec2 screenSize();

    // The topmost active raycast target under a pixel (bottom-left origin), or null.
    static SceneObject* raycast(Vec2 pointPx);

    // The button at `path` ("/Canvas/Panel/ArmUp", optionally "#UIButton"; the script runner
    // resolves "@Type" forms to a path first) as a pointer would: press fires onPress, release
    // fires onRelease of a pressed button, click is press, release and onClick. False, with a
    // log line, when there is no button there, it does not take presses (inactive, disabled,
    // not interactable), or, for release, it is not pressed.
    static bool pressAt(std::string_view path);
    static bool releaseAt(std::string_view path);
    static bool clickAt(std::string_view path);
    // The same for the UIButton on an object the caller found (the script runner's "@Type"
    // paths); the reason goes to `error` instead of the log.
    static bool act(UiAction action, SceneObject& target, std::string& error);

    // Forgets the pointer's press and drag (tests, shut-down); clears the input flags.
    static void reset();
};

} // namespace jobsite
