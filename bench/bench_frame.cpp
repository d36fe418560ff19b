// One frame of a scene of 1,000 objects with one behaviour each, through the real frame loop.
#include "engine/core/Time.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

namespace jobsite {
namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void update() override { angle += Time::deltaTime(); }
};

void BM_EmptyFrame1000(benchmark::State& state) {
    SceneManager::reset();
    TimeControl::reset();
    Scene& scene = SceneManager::active();
    for (int i = 0; i < 1000; ++i) {
        scene.createObject("Object" + std::to_string(i)).addComponent<Spinner>();
    }
    FrameLoop loop;
    loop.frame(1.0 / 60.0);
    for (auto _ : state) {
        loop.frame(1.0 / 60.0);
    }
    SceneManager::reset();
}
BENCHMARK(BM_EmptyFrame1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace jobsite

BENCHMARK_MAIN();
