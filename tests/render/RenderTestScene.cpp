/*
 * Provides what the GL tests share: one hidden window with its renderer, and a small coloured
 * scene built in code. The context is made on first use and kept until the program ends, while
 * buildMarkerScene() adds to whichever scene is active when it is called.
 */
#include "RenderTestScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneManager.h"

#include <cstdlib>

namespace jobsite::test {
namespace {

std::shared_ptr<Material> colored(const float rgb[3]) {
    auto m = std::make_shared<Material>();
    m->color = {rgb[0], rgb[1], rgb[2], 1};
    return m;
}

void box(const char* name, Vec3 position, Vec3 size, const float rgb[3]) {
    SceneObject& o = SceneManager::active().createObject(name);
    o.transform().setPosition(position);
    auto* r = o.addComponent<MeshRenderer>();
    r->size = size;
    r->setMaterial(colored(rgb));
}

} // namespace

RenderContext::RenderContext(int width, int height) {
    // Must come before the window opens, since SDL picks its video driver then. The final 0 keeps
    // a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    registerRenderTypes();
    WindowSettings s;
    s.width = width;
    s.height = height;
    s.hidden = true;
    // If the window fails to open, renderer_ stays null, so callers must check ok() before
    // renderer().
    ok_ = window_.open(s);
    if (ok_) {
        renderer_ = std::make_unique<Renderer>(window_);
        ok_ = renderer_->init();
    }
}

RenderContext& RenderContext::get(int width, int height) {
    // Only the first call's size counts; later arguments are ignored.
    static RenderContext context(width, height);
    return context;
}

void buildMarkerScene() {
    Scene& scene = SceneManager::active();
    SceneObject& ground = scene.createObject("Ground");
    auto* plane = ground.addComponent<MeshRenderer>();
    plane->mesh = PrimitiveType::Plane;
    plane->size = {200, 1, 200};
    const float groundRgb[3] = {0.45f, 0.42f, 0.36f};
    plane->setMaterial(colored(groundRgb));

    SceneObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>()->intensity = 1.1f;

    SceneObject& cam = scene.createObject("Camera");
    cam.transform().setPosition({0, 2, -10});
    cam.addComponent<Camera>();

    // Centres at y = 1 with height 2 stand both side boxes on the ground.
    box("Right", {3, 1, 0}, {1.5f, 2, 1.5f}, SceneColors::kRed);
    box("Left", {-3, 1, 0}, {1.5f, 2, 1.5f}, SceneColors::kBlue);
    box("Up", {0, 5, 0}, {1, 1, 1}, SceneColors::kYellow);
}

std::string outputPath(const std::string& name) {
    // A relative name resolves against the working directory.
    return name;
}

} // namespace jobsite::test
