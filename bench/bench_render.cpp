// Frame time of the showroom (a yard of 1,000 lit primitives) at 1280×720 with the sun's
// shadows, each frame finished with glFinish so llvmpipe's work is counted. Runs offscreen.
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace jobsite;

struct Showroom {
    Window window;
    std::unique_ptr<Renderer> renderer;
    bool ok = false;

    Showroom() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        registerEngineTypes();
        WindowSettings s;
        s.hidden = true;
        s.width = 1280;
        s.height = 720;
        if (!window.open(s)) {
            return;
        }
        renderer = std::make_unique<Renderer>(window);
        ContentLoader::install(JOBSITE_CONTENT_DIR);
        ok = renderer->init() && SceneManager::loadNow("Showroom");
    }
};

Showroom& showroom() {
    static Showroom s;
    return s;
}

void frame(benchmark::State& state, int quality) {
    Showroom& s = showroom();
    if (!s.ok) {
        state.SkipWithError("no offscreen GL context or no showroom");
        return;
    }
    Application::setQualityLevel(quality);
    s.renderer->setFinishFrames(true);
    s.renderer->renderFrame(); // the cached shadow map is drawn here, not in the timing
    for (auto _ : state) {
        s.renderer->renderFrame();
        state.SetIterationTime(s.renderer->lastFrameMs() / 1000.0);
    }
    state.counters["frame_ms_median"] = s.renderer->measureFrames(30);
    state.counters["triangles"] = static_cast<double>(s.renderer->stats().triangles);
    state.counters["draws"] = s.renderer->stats().drawCalls;
    state.SetLabel(Application::qualityPresets()[static_cast<std::size_t>(quality)].name);
}

void BM_ShowroomFrame(benchmark::State& state) {
    frame(state, static_cast<int>(state.range(0)));
}

} // namespace

BENCHMARK(BM_ShowroomFrame)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
