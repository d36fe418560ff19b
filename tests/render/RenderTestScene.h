#pragma once
// A window and renderer shared by the GL tests, and a small scene built in code.
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <memory>
#include <string>

namespace jobsite::test {

class RenderContext {
public:
    // Opens a hidden offscreen window of the given size once per test program.
    static RenderContext& get(int width = 320, int height = 180);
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

// The path a test writes its picture to, beside the test program.
std::string outputPath(const std::string& name);

} // namespace jobsite::test
