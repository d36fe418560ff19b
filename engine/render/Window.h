#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). Runs on a desktop, under Xvfb and
// with SDL_VIDEODRIVER=offscreen (no X at all) for screenshots and tests. One per process.
#include "engine/input/SdlInput.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace jobsite {

struct Image;

struct WindowSettings {
    std::string title = "Jobsite";
    int width = 1280; // pixels
    int height = 720; // pixels
    // The smallest the player can make the window, at which every screen still reads. A window
    // opened smaller on purpose (--size, for tests and screenshots) keeps its own size as the
    // limit instead.
    int minWidth = 800;  // pixels
    int minHeight = 600; // pixels
    bool fullscreen = false;
    bool hidden = false;         // tests and screenshots
    const Image* icon = nullptr; // RGBA8; read during open() only
};

class Window {
public:
    // Sees each SDL event (an SDL_Event*) before the input back end; true consumes it. Quit,
    // resize and F11 are the window's own and reach the filter too, but cannot be consumed.
    using EventFilter = std::function<bool(const void* sdlEvent)>;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; false and a log line if SDL or GL
    // cannot. Sets Application::setDisplayRefreshRate from the display's mode, here and again
    // when the window moves to another display.
    bool open(const WindowSettings& settings = {});
    void close();
    bool isOpen() const;

    // Pumps SDL's events: quit asks Application::quit(), resizes update the size, F11 toggles
    // fullscreen, the rest go through the filter to the input back end. Once per frame, in the
    // frame loop's input phase; then call Input's frame step as that back end expects.
    void pollEvents();
    void setEventFilter(EventFilter filter) { filter_ = std::move(filter); }
    SdlInput& input() { return input_; }

    // Shows the frame, then waits for the frame-rate target: Application::targetFrameRate(),
    // or the display's rate for -1 (vsync where the platform has it; offscreen there is none,
    // so the window always caps the rate itself).
    void present();
    // When the last present() had handed the frame over, before any wait for the next one.
    std::chrono::steady_clock::time_point lastSwap() const { return lastSwap_; }
    // Off: present() never waits (benchmarks).
    void setFramePacing(bool on) { pacing_ = on; }

    // The drawable size in pixels.
    int widthPx() const { return widthPx_; }
    int heightPx() const { return heightPx_; }
    void setSize(int widthPx, int heightPx);

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    // GL_RENDERER of the context (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"); empty until open.
    const std::string& glRenderer() const { return glRenderer_; }

    // The open window, or null; the renderer draws into it.
    static Window* current();
    // A message box for the player before any window is open (returns once closed); false
    // when there is no display to show it on.
    static bool showMessage(const std::string& title, const std::string& text);

private:
    struct Native;
    void holdMinimumSize(int width, int height);
    void refreshSize();
    void readRefreshRate();
    void applySwapInterval();

    std::unique_ptr<Native> native_;
    std::string glRenderer_;
    SdlInput input_;
    EventFilter filter_;
    int widthPx_ = 0;
    int heightPx_ = 0;
    int windowHeight_ = 0; // SDL window units, for the pointer's flip
    bool fullscreen_ = false;
    bool pacing_ = true;
    std::chrono::steady_clock::time_point lastSwap_{};
    bool vsync_ = false;
    int appliedTargetFps_ = -2;
    std::chrono::steady_clock::time_point nextFrame_{};
};

} // namespace jobsite
