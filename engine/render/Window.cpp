/*
 * Owns SDL's video subsystem, one window and its OpenGL context from open() to close(), and runs
 * the window's two steps of each frame. pollEvents() first takes over a fullscreen change asked
 * for through Application, then offers each SDL event to the filter before the input back end.
 * present() swaps the buffers and sleeps until the next frame is due. Application holds the shared
 * wishes and facts: fullscreen, target frame rate and display refresh rate. The private helpers
 * use the native window without checking it, so they run only while it is open.
 */
#include "engine/render/Window.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <algorithm>
#include <epoxy/gl.h>
#include <string>
#include <thread>

namespace jobsite {
namespace {

// Set by open() once the context exists. close() clears it only if it still points at the window
// being closed, so closing one window cannot unset another.
Window* gCurrent = nullptr;

// These two drivers have no screen whose refresh a swap could wait for. SDL gives a null name
// while no video driver is running, and a std::string must not be built from null.
bool driverHasVsync() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

// A GPU profiler or capture tool may keep a query of its own open across frames, and Mesa
// corrupts its heap freeing a context with a query still open: end any such query first.
void endOpenQueries() {
    for (GLenum target : {GL_SAMPLES_PASSED, GL_ANY_SAMPLES_PASSED, GL_PRIMITIVES_GENERATED,
                          GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, GL_TIME_ELAPSED}) {
        GLint open = 0;
        glGetQueryiv(target, GL_CURRENT_QUERY, &open);
        // Zero means that no query is open on this target; ending one then would raise a GL error.
        if (open != 0) {
            glEndQuery(target);
        }
    }
}

} // namespace

// Keeps SDL's types out of the header. A non-null window is what isOpen() tests, so each path that
// destroys the window must also null it.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window()
    : native_(std::make_unique<Native>()) {}

Window::~Window() {
    close();
}

Window* Window::current() {
    return gCurrent;
}

bool Window::showMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                    nullptr) == 0;
}

bool Window::open(const WindowSettings& settings) {
    // Opening twice is harmless, but the second call's settings are ignored.
    if (isOpen()) {
        return true;
    }
    DriverAllocations driver;
    // SDL counts these initialisations, so each way out after this one succeeds, here or in
    // close(), needs exactly one SDL_QuitSubSystem().
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine(std::string("Window: SDL video failed: ") + SDL_GetError());
        return false;
    }
    // SDL reads the attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    native_->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!native_->window) {
        // Some platforms refuse an sRGB-capable surface; the renderer encodes in its shaders.
        SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);
        native_->window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
    }
    if (!native_->window) {
        logLine(std::string("Window: cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    native_->context = SDL_GL_CreateContext(native_->window);
    // Undoes the steps so far in reverse order. With the window null again isOpen() is false, and
    // a later open() can start afresh.
    if (!native_->context) {
        logLine(std::string("Window: cannot create an OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(native_->window);
        native_->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(native_->window, native_->context);
    // Each axis takes the smaller of the two values: with the default 800x600 limit, a window
    // opened at 1024x500 gets a minimum of 800x500.
    SDL_SetWindowMinimumSize(native_->window, std::min(settings.minWidth, settings.width),
                             std::min(settings.minHeight, settings.height));
    // The surface below is described as four bytes a pixel, so a 64-pixel row is 256 bytes long.
    // An image with another channel count would be misread, and is skipped.
    if (settings.icon && settings.icon->channels == 4) {
        const Image& icon = *settings.icon;
        // The surface only reads the pixels; SDL copies them into the window's icon.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
            SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetWindowIcon(native_->window, surface);
            SDL_FreeSurface(surface);
        }
    }
    fullscreen_ = settings.fullscreen;
    Application::setFullscreen(fullscreen_);
    gCurrent = this;

    readRefreshRate();
    // Forgets the target applied to an earlier context. Otherwise, after a close and reopen with
    // the same target, applySwapInterval() would return early and the new context would keep its
    // default interval.
    appliedTargetFps_ = -2;
    applySwapInterval();
    refreshSize();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glRenderer_ = renderer ? renderer : "";
    input_.startGamepads();
    logLine(std::string("Window: OpenGL ") +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + glRenderer_ + ", " +
            std::to_string(widthPx_) + "x" + std::to_string(heightPx_));
    return true;
}

void Window::readRefreshRate() {
    // The window's own mode is its fullscreen mode; windowed, the desktop's mode of the
    // display it is on is what the screen refreshes at.
    SDL_DisplayMode mode;
    // A negative index means SDL could not tell the display, and a refresh rate of 0 means it is
    // unknown. Either way the window's own mode is tried next; if that fails too, Application
    // keeps the rate it had.
    int display = SDL_GetWindowDisplayIndex(native_->window);
    if ((display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) ||
        (SDL_GetWindowDisplayMode(native_->window, &mode) == 0 && mode.refresh_rate > 0)) {
        Application::setDisplayRefreshRate(mode.refresh_rate);
    }
}

void Window::close() {
    // Makes a second close harmless, such as the destructor's after an explicit one.
    if (!native_->window) {
        return;
    }
    DriverAllocations driver;
    input_.stopGamepads();
    // The queries belong to this context, so it must be current before they can be ended, and they
    // must be ended before it is deleted.
    if (native_->context && SDL_GL_MakeCurrent(native_->window, native_->context) == 0) {
        endOpenQueries();
    }
    SDL_GL_DeleteContext(native_->context);
    SDL_DestroyWindow(native_->window);
    native_->context = nullptr;
    native_->window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

bool Window::isOpen() const {
    return native_->window != nullptr;
}

// Keeps two measures apart: at a display scale of 2, a 1280x720 window has a 2560x1440 drawable
// while windowHeight_ stays 720. The drawable size is held to at least 1, so that an aspect ratio
// never divides by zero. The second call's width is not kept.
void Window::refreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    widthPx_ = std::max(w, 1);
    heightPx_ = std::max(h, 1);
    SDL_GetWindowSize(native_->window, &w, &windowHeight_);
}

void Window::holdMinimumSize(int width, int height) {
    // Not every window manager keeps to the minimum (a bare X server has none to): hold it.
    int minWidth = 0, minHeight = 0;
    SDL_GetWindowMinimumSize(native_->window, &minWidth, &minHeight);
    // Only the axis that is too small grows: with a minimum of 800x600, 700x650 becomes 800x650.
    // Fullscreen is left alone, since the display sets that size.
    if (!fullscreen_ && (width < minWidth || height < minHeight)) {
        SDL_SetWindowSize(native_->window, std::max(width, minWidth), std::max(height, minHeight));
    }
}

void Window::setSize(int widthPx, int heightPx) {
    if (!isOpen()) {
        return;
    }
    SDL_SetWindowSize(native_->window, widthPx, heightPx);
    refreshSize();
}

void Window::setFullscreen(bool on) {
    if (!isOpen() || on == fullscreen_) {
        return;
    }
    if (SDL_SetWindowFullscreen(native_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logLine(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    // F11 arrives here without having touched Application's flag. Left unchanged, the flag would
    // differ from fullscreen_ at the next pollEvents(), which would switch straight back.
    Application::setFullscreen(on);
    refreshSize();
}

void Window::pollEvents() {
    if (!isOpen()) {
        return;
    }
    // Compared before the events are read, so that an F11 in this batch toggles from the state the
    // game asked for.
    if (Application::fullscreen() != fullscreen_) {
        setFullscreen(Application::fullscreen());
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Marks events that must not reach the input back end, whatever the filter answers. Window
        // events leave it false and are passed on, a resize only after refreshSize() has updated
        // windowHeight_.
        bool windowOwn = false;
        if (e.type == SDL_QUIT) {
            Application::quit();
            windowOwn = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED) {
                holdMinimumSize(e.window.data1, e.window.data2);
                refreshSize();
            } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                readRefreshRate();
            }
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
            // A held key sends repeats, and each one would toggle again.
            if (!e.key.repeat) {
                toggleFullscreen();
            }
            windowOwn = true;
        }
        bool consumed = filter_ && filter_(&e);
        if (!windowOwn && !consumed) {
            input_.handleSdlEvent(&e, windowHeight_);
        }
    }
}

void Window::applySwapInterval() {
    int target = Application::targetFrameRate();
    // present() calls this every frame, so the driver is only asked when the target has changed.
    if (target == appliedTargetFps_) {
        return;
    }
    appliedTargetFps_ = target;
    // The tests run in order, and SDL is asked for an interval of 1 only if the first two hold. A
    // target of 60 gives interval 0 and leaves the pacing to the sleep in present(); -1 on a
    // desktop driver tries vsync.
    vsync_ = target < 0 && driverHasVsync() && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::present() {
    if (!isOpen()) {
        return;
    }
    applySwapInterval();
    SDL_GL_SwapWindow(native_->window);
    lastSwap_ = std::chrono::steady_clock::now();
    if (!pacing_) {
        return;
    }
    int target = Application::targetFrameRate();
    // A target of 0 or below falls back to the display's rate, which keeps the division below away
    // from zero targets.
    double fps = target > 0 ? target : Application::displayRefreshRate();
    // With vsync the swap already waited; cap a little above the display's rate in case the
    // platform accepted the interval but ignores it (Xvfb).
    if (vsync_) {
        // At 60 Hz this gives 66 fps, a period of about 15.2 ms. That is shorter than the 16.7 ms
        // between refreshes, so the sleep does not miss the next one.
        fps *= 1.1;
    }
    using Clock = std::chrono::steady_clock;
    auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto now = Clock::now();
    // A small delay is made up: at 50 fps the period is 20 ms, and a frame 8 ms late sleeps only
    // 12. Beyond one whole period the count restarts, as it does on the first frame, when
    // nextFrame_ is still the clock's epoch.
    if (nextFrame_ < now - period) {
        nextFrame_ = now; // fell behind: start counting again rather than rush to catch up
    }
    nextFrame_ += period;
    if (nextFrame_ > now) {
        std::this_thread::sleep_until(nextFrame_);
    }
}

} // namespace jobsite
