// Frame time of the showroom (a yard of 1,000 lit primitives) at 1280×720 with the sun's
// shadows, each frame finished with glFinish so llvmpipe's work is counted. Runs offscreen.
// The profile benchmarks say what each part of a frame costs: frames with everything on and
// frames with one part left out, alternated so that a machine slowing down slows both.
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace jobsite;

struct Stage {
    Window window;
    std::unique_ptr<Renderer> renderer;
    DrawList2D ui;
    std::string scene = "Showroom";
    bool ok = false;

    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Settings::useInMemory();
        registerEngineTypes();
        game::registerGameTypes();
        WindowSettings s;
        s.hidden = true;
        s.width = 1280;
        s.height = 720;
        if (!window.open(s)) {
            return;
        }
        renderer = std::make_unique<Renderer>(window);
        ContentLoader::install(JOBSITE_CONTENT_DIR);
        ok = renderer->init() && SceneManager::loadNow(scene);
    }

    // The scene and its UI, as a player sees it.
    // level: which of the sixty the Levels scene builds (0: none chosen).
    bool show(const std::string& name, int level = 0) {
        if (name != scene || level != Settings::getInt("LevelAc", 0)) {
            scene = name;
            Settings::setInt("LevelAc", level);
            ok = SceneManager::loadNow(name);
            // The scene's behaviours start (a level builds its machines) in its first frames.
            FrameLoop().frames(3, 1.0 / 60.0);
        }
        UiSystem::buildDrawList(ui, window.widthPx(), window.heightPx());
        renderer->setUiDrawList(&ui);
        return ok;
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void frame(benchmark::State& state, int quality) {
    Stage& s = stage();
    if (!s.ok || !s.show("Showroom")) {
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

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Part {
    const char* name;
    std::function<void(RenderPasses&)> change;
    bool addsWork; // the change adds work (its cost is B - A), else it leaves work out
};

// ms of each part of the frame: the median of frames with it left out against the median of
// the frames around them with everything on.
void profile(benchmark::State& state, const std::string& scene, int quality, int level = 0) {
    Stage& s = stage();
    if (!s.ok || !s.show(scene, level)) {
        state.SkipWithError("no offscreen GL context or no scene");
        return;
    }
    Application::setQualityLevel(quality);
    Renderer& r = *s.renderer;
    r.setFinishFrames(true);
    const Part parts[] = {
        {"shadow_lookups", [](RenderPasses& p) { p.shadowLookups = false; }, false},
        {"moving_map", [](RenderPasses& p) { p.movingMap = false; }, false},
        {"static_map_redrawn", [](RenderPasses& p) { p.staticMapEveryFrame = true; }, true},
        {"opaque", [](RenderPasses& p) { p.opaque = false; }, false},
        {"lamps", [](RenderPasses& p) { p.lamps = false; }, false},
        {"textures", [](RenderPasses& p) { p.textures = false; }, false},
        {"sky", [](RenderPasses& p) { p.sky = false; }, false},
        {"lines", [](RenderPasses& p) { p.lines = false; }, false},
        {"particles", [](RenderPasses& p) { p.particles = false; }, false},
        {"transparent", [](RenderPasses& p) { p.transparent = false; }, false},
        {"ui", [](RenderPasses& p) { p.ui = false; }, false},
        // What drawing the 3D under opaque panels would cost (B - A).
        {"ui_occluders_saved", [](RenderPasses& p) { p.uiOccluders = false; }, true},
    };
    constexpr int kPairs = 100;
    for (auto _ : state) {
        std::vector<double> all;
        for (const Part& part : parts) {
            RenderPasses changed;
            part.change(changed);
            std::vector<double> on, off;
            for (int i = 0; i < kPairs + 3; ++i) {
                r.setPasses({});
                r.renderFrame();
                double a = r.lastFrameMs();
                r.setPasses(changed);
                r.renderFrame();
                if (i >= 3) { // the first frames build shader variants and maps
                    on.push_back(a);
                    off.push_back(r.lastFrameMs());
                }
            }
            double cost = part.addsWork ? median(off) - median(on) : median(on) - median(off);
            state.counters[std::string("ms_") + part.name] = cost;
            all.insert(all.end(), on.begin(), on.end());
        }
        state.counters["ms_frame"] = median(all);
        RenderPasses count;
        count.countFragments = true;
        r.setPasses(count);
        r.renderFrame();
        // Fragments the opaque pass shaded per pixel of the window: the scene's overdraw
        // (under 1 where the sky shows).
        state.counters["fragments_per_pixel"] = static_cast<double>(r.stats().opaqueFragments) /
                                                (s.window.widthPx() * s.window.heightPx());
    }
    r.setPasses({});
    state.SetLabel(scene + (level ? " " + std::to_string(level) : std::string()) + " " +
                   Application::qualityPresets()[static_cast<std::size_t>(quality)].name);
}

} // namespace

BENCHMARK_CAPTURE(profile, ShowroomHigh, std::string("Showroom"), 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(profile, LevelsHigh, std::string("Levels"), 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// A truck level and a crane level in the town, as players start them.
BENCHMARK_CAPTURE(profile, LevelOneHigh, std::string("Levels"), 2, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(profile, LevelFiveHigh, std::string("Levels"), 2, 5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The preset four raster threads start at.
BENCHMARK_CAPTURE(profile, LevelFiveMedium, std::string("Levels"), 1, 5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(profile, YardHigh, std::string("Yard"), 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(profile, LevelsMedium, std::string("Levels"), 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ShowroomFrame)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
