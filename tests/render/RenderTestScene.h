#pragma once
// A window and renderer shared by the GL tests, and a small scene built in code.
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <memory>
#include <string>

namespace jobsite::test {

class RenderContext {
public:
    // Opens a hidden offscreen window once per test program.
    // SDL's offscreen surfaces keep the size they were opened with, so every test shares one.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    static RenderContext& get();
    Window& window() { return window_; }
    Renderer& renderer() { return *renderer_; }
    bool ok() const { return ok_; }

private:
    RenderContext(int width, int height);
    Window window_;
    std::unique_ptr<Renderer> renderer_;
    bool ok_ = false;
};

struct SceneColors {
    static constexpr float kRed[3] = {0.85f, 0.1f, 0.1f};
    static constexpr float kBlue[3] = {0.1f, 0.2f, 0.9f};
    static constexpr float kYellow[3] = {0.95f, 0.85f, 0.1f};
};

// Ground, sun and camera at (0, 2, -10) looking along +z; a red box at +x, a blue box at -x
// and a yellow box high above the middle.
void buildMarkerScene();

// Where a test writes its picture (the test temporary folder), to look at after a run.
std::string outputPath(const std::string& name);

} // namespace jobsite::test
