// Loading each shipped scene from its JSON, objects built, references resolved and woken, as
// the frame loop's scene change does (headless: no window, no GL).
#include "engine/content/ContentLoader.h"
#include "engine/core/Application.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Settings.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace jobsite;

// The setup runs once per process, on the first call, because registration and content serve every
// scene timed afterwards. Headless mode is set before anything else.
void loadScene(benchmark::State& state, const std::string& name) {
    static bool ready = [] {
        Application::setHeadless(true);
        Settings::useInMemory();
        registerEngineTypes();
        game::registerGameTypes();
        ContentLoader::install(JOBSITE_CONTENT_DIR);
        return true;
    }();
    benchmark::DoNotOptimize(ready);
    for (auto _ : state) {
        // There is no reset between iterations, so each load after the first replaces the scene
        // the previous one left. After SkipWithError the loop has to be left by hand, hence the
        // break.
        if (!SceneManager::loadNow(name)) {
            state.SkipWithError(("cannot load " + name).c_str());
            break;
        }
    }
    SceneManager::reset();
}

} // namespace

// The captures differ only in the scene name, so each scene gets its own timing.
BENCHMARK_CAPTURE(loadScene, Giris, std::string("Giris"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadScene, Levels, std::string("Levels"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadScene, Yard, std::string("Yard"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadScene, FreeRide, std::string("FreeRide"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadScene, Showroom, std::string("Showroom"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
