#pragma once
// The window, the renderer and the UI's draw list of a run that shows itself. A run without
// one (headless) has no Presenter at all.
#include "engine/render/DrawList2D.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/FrameLoop.h"

#include <chrono>
#include <memory>
#include <string>

namespace jobsite {

struct Options;

class Presenter {
public:
    // Opens the window and the renderer; null and a log line when there is no display or GL.
    static std::unique_ptr<Presenter> open(const Options& options);

    // The frame loop's systems for a windowed run: window events, UI, physics, draw, present.
    FrameSystems systems();

    bool screenshot(const std::string& pngPath) { return renderer_->screenshot(pngPath); }
    // For benchmarks: no frame pacing, each frame finished before it counts.
    void setBenchmarking(bool on);

    Window& window() { return window_; }
    Renderer& renderer() { return *renderer_; }

private:
    // The next frame's 3D scale from this one's work (input to hand-over, no waits).
    void chooseScale();

    Window window_;
    std::unique_ptr<Renderer> renderer_;
    DrawList2D ui_;
    DynamicResolution dynamicResolution_;
    std::chrono::steady_clock::time_point frameStart_{};
};

} // namespace jobsite
