#pragma once
// Draws the loaded scenes through the main camera into the window, then the UI's draw list.
// Needs the window's GL context current; one per window. Call from the frame loop's draw
// phase: renderFrame(), then Window::present().
#include "engine/render/DrawList2D.h"

#include <memory>
#include <string>

namespace jobsite {

class Window;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;         // primitives drawn in the camera's view
    int culled = 0;            // primitives outside the view
    int lampInstances = 0;     // of those drawn, the ones within a lamp's reach
    long triangles = 0;        // submitted for the camera's view, shadows excluded
    int staticShadowDraws = 0; // times the cached sun map was redrawn since start
    int movingCasters = 0;     // primitives in the per-frame map of moving objects
    int movingMapDraws = 0;    // times that map was drawn since start
    long opaqueFragments = 0;  // shaded by the opaque pass; counted with countFragments only
    int litVariants = 0;       // lit shader variants built since start
};

// Parts of a frame that can be left out, to measure what each costs (bench/). All on in play.
struct RenderPasses {
    bool shadowLookups = true;        // off: the maps are kept but no pixel looks them up
    bool movingMap = true;            // off: the per-frame map of moving objects is not drawn
    bool staticMapEveryFrame = false; // on: the cached sun map redrawn every frame
    bool opaque = true;
    bool lamps = true;    // off: local lights ignored, the lamp-free shader everywhere
    bool textures = true; // off: plain colours, no sampling
    bool sky = true;
    bool lines = true;
    bool particles = true;
    bool transparent = true;
    bool ui = true;
    bool uiOccluders = true;     // off: the 3D is shaded under opaque UI panels too
    bool countFragments = false; // on: stats count the opaque pass's fragments (waits for it)
};

class Renderer {
public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and buffers; false (and log lines) if the GL context cannot.
    bool init();

    // Draws every live MeshRenderer and LineRenderer of the loaded scenes (the active one and
    // the persistent one) through Camera::main(), with the sky, fog and the sun's shadows of
    // the current quality preset, then the UI draw list. Leaves the frame in the back buffer.
    void renderFrame();

    // The UI's list, drawn over each frame until replaced; null for none. The list must stay
    // alive while it is set; the UI refills it each frame before the draw phase.
    void setUiDrawList(const DrawList2D* list) { uiList_ = list; }

    // Draws a fresh frame and writes it as a PNG (top row first); false and a log line if it
    // cannot. Safe at any point of the frame.
    bool screenshot(const std::string& pngPath);

    // glFinish at the end of every renderFrame, so that its time is the real cost (llvmpipe
    // otherwise works on after the call returns). Off by default.
    void setFinishFrames(bool on) { finishFrames_ = on; }
    // Milliseconds the last renderFrame took (finished or not, see setFinishFrames).
    double lastFrameMs() const { return lastFrameMs_; }
    // Draws `count` frames, each finished, and returns the median milliseconds.
    double measureFrames(int count);

    // The 3D is drawn at this fraction of the preset's resolution and scaled up to the window;
    // the UI stays sharp. 1 by default (dynamic resolution sets it from frame times).
    void setDynamicScale(float scale) { dynamicScale_ = scale; }
    float dynamicScale() const { return dynamicScale_; }

    // The static sun shadow map is redrawn on the next frame (e.g. after a scene change that
    // kept the same number of objects).
    void invalidateShadows() { staticShadowDirty_ = true; }

    const RenderStats& stats() const { return stats_; }

    void setPasses(const RenderPasses& passes) { passes_ = passes; }

private:
    struct Gpu;
    struct Frame;
    void chooseLamps(Frame& f);
    void collect(Frame& f);
    void trackMotion(Frame& f);
    void drawShadows(Frame& f);
    void warmUp(Frame& f, int quality);
    // linearBlend: the sRGB framebuffer encodes (transparent pass only).
    void drawBatches(Frame& f, bool transparent, bool linearBlend);

    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    const DrawList2D* uiList_ = nullptr;
    bool finishFrames_ = false;
    double lastFrameMs_ = 0;
    float dynamicScale_ = 1.0f;
    bool staticShadowDirty_ = true;
    RenderStats stats_;
    RenderPasses passes_;
};

} // namespace jobsite
